#!/usr/bin/env python3
"""Writes the SVG sprites of the prize wheel (Wheel sheet) and the multiplier reel (Slots sheet).

Reward pictures are the single reward panel's (GetSingleReward sheet), copied so that a prize looks the same
on every screen; the cash-fragment picture is the lucky spin's gift picture.
The wheel disc is drawn with sector 0 centred at the top and sector k 30·k degrees clockwise from it, which is
how the wheel panel lays its twelve sectors out.
Run from anywhere: tools/art/make_wheel_slots_sprites.py
"""
import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "resources/Out_Module/SpriteAtlas"

# Reward pictures each sheet needs, named after the reward kinds.
WHEEL_KINDS = ["Gold", "Cash", "ManyGold", "ManyCash", "Key", "AmazonCard", "PlayBingoTicket", "Macbook",
               "SamsungPhone", "SonyTV", "LV_Bag", "iPad", "DysonHairDryer", "Switch", "PhilipsCoffeeMachine",
               "GucciPerfume", "ChanelLipstick"]
SLOTS_KINDS = ["Gold", "Cash", "ManyGold", "ManyCash", "Key", "AmazonCard", "PlayBingoTicket", "Ball"]

# Sector colours, repeated round the wheel (each light enough under white bold text).
SECTOR_COLOURS = [("#FF6A9E", "#D6336F"), ("#8E5BFF", "#5B2BD6"), ("#FFB23E", "#E07A0E"),
                  ("#3FB8FF", "#1A7FD6"), ("#4BD67E", "#1E9E50"), ("#FF7E5C", "#D94A2B")]


def write(sheet, name, svg):
    folder = ROOT / sheet
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.svg").write_text(svg.strip() + "\n", encoding="utf-8")


def copy(sheet, name, from_sheet, from_name=None):
    text = (ROOT / from_sheet / f"{from_name or name}.svg").read_text(encoding="utf-8")
    (ROOT / sheet / f"{name}.svg").write_text(text, encoding="utf-8")


def grad(id_, top, bottom, x2="0", y2="1"):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def radial(id_, cx, cy, r, inner, outer, inner_opacity=1, outer_opacity=1):
    # In picture units: the sprite rasteriser reads radial gradients in user space only.
    return (f'<radialGradient id="{id_}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>'
            f'<stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/></radialGradient>')


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>{defs}</defs>\n{body}\n</svg>')


def polar(cx, cy, r, degrees):
    # Degrees clockwise from the top, in SVG's y-down space.
    a = math.radians(degrees)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def f(v):
    return f"{v:.1f}"


# ---- Wheel ----

def wheel_disc():
    size, c, r = 800, 400, 396
    defs = "".join(grad(f"s{i}", top, bottom) for i, (top, bottom) in enumerate(SECTOR_COLOURS))
    defs += radial("shade", c, c, r, "#000000", "#000000", 0, 0.22)
    body = [f'<circle cx="{c}" cy="{c}" r="{r}" fill="#2A1266"/>']
    for k in range(12):
        a0, a1 = 30 * k - 15, 30 * k + 15
        x0, y0 = polar(c, c, r - 4, a0)
        x1, y1 = polar(c, c, r - 4, a1)
        body.append(f'<path d="M{c} {c} L{f(x0)} {f(y0)} A{r - 4} {r - 4} 0 0 1 {f(x1)} {f(y1)} Z" '
                    f'fill="url(#s{k % len(SECTOR_COLOURS)})"/>')
    # The rim side of each sector darker, for depth.
    body.append(f'<circle cx="{c}" cy="{c}" r="{r - 4}" fill="url(#shade)"/>')
    for k in range(12):
        x0, y0 = polar(c, c, 70, 30 * k - 15)
        x1, y1 = polar(c, c, r - 6, 30 * k - 15)
        body.append(f'<line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}" stroke="#FFF4D6" '
                    f'stroke-width="7" stroke-linecap="round" opacity="0.9"/>')
    for k in range(12):
        x, y = polar(c, c, r - 22, 30 * k - 15)
        body.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="9" fill="#FFE58A" stroke="#C07A00" stroke-width="3"/>')
    return svg(size, size, "\n  ".join(body), defs)


def wheel_rim():
    size, c = 900, 450
    defs = grad("gold", "#FFE98A", "#E08A00") + grad("goldIn", "#C76E00", "#FFD34D")
    body = f"""
  <circle cx="{c}" cy="{c}" r="424" fill="none" stroke="url(#gold)" stroke-width="48"/>
  <circle cx="{c}" cy="{c}" r="401" fill="none" stroke="url(#goldIn)" stroke-width="8"/>
  <circle cx="{c}" cy="{c}" r="447" fill="none" stroke="#8A4A00" stroke-width="5"/>
  <path d="M{c - 300} {c - 300} A424 424 0 0 1 {c + 60} {c - 420}" fill="none" stroke="#FFFFFF" stroke-opacity="0.45"
        stroke-width="12" stroke-linecap="round"/>"""
    return svg(size, size, body, defs)


def wheel_lights(offset):
    # 24 bulbs round the rim; each sheet lights every other one, so the two blink in turn.
    size, c = 900, 450
    bulbs = []
    for k in range(offset, 24, 2):
        x, y = polar(c, c, 424, 15 * k + 7.5)
        bulbs.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="28" fill="#FFF2A8" opacity="0.25"/>'
                     f'<circle cx="{f(x)}" cy="{f(y)}" r="20" fill="#FFF2A8" opacity="0.35"/>'
                     f'<circle cx="{f(x)}" cy="{f(y)}" r="14" fill="#FFFBE6" stroke="#E0A000" stroke-width="3"/>')
    return svg(size, size, "\n  ".join(bulbs))


def wheel_shadow():
    size, c = 900, 450
    return svg(size, size, f'<circle cx="{c}" cy="{c + 14}" r="446" fill="#0B0420" opacity="0.5"/>')


def wheel_bulbs_off():
    size, c = 900, 450
    bulbs = []
    for k in range(24):
        x, y = polar(c, c, 424, 15 * k + 7.5)
        bulbs.append(f'<circle cx="{f(x)}" cy="{f(y)}" r="12" fill="#B86A00" stroke="#8A4A00" stroke-width="3"/>')
    return svg(size, size, "\n  ".join(bulbs))


def wheel_hub():
    size, c = 220, 110
    defs = grad("gold", "#FFE98A", "#E08A00") + grad("face", "#FF8FB5", "#D6336F")
    star = " ".join(f"{'M' if i == 0 else 'L'}{f(x)} {f(y)}" for i, (x, y) in enumerate(
        polar(c, c - 2, 46 if i % 2 == 0 else 20, 36 * i) for i in range(10)))
    body = f"""
  <circle cx="{c}" cy="{c + 8}" r="100" fill="#0B0420" opacity="0.4"/>
  <circle cx="{c}" cy="{c}" r="100" fill="url(#gold)" stroke="#8A4A00" stroke-width="5"/>
  <circle cx="{c}" cy="{c}" r="76" fill="url(#face)" stroke="#FFF1C2" stroke-width="6"/>
  <path d="{star} Z" fill="#FFF3B0" stroke="#C07A00" stroke-width="5" stroke-linejoin="round"/>
  <path d="M{c - 58} {c - 34} A66 66 0 0 1 {c - 10} {c - 66}" fill="none" stroke="#FFFFFF" stroke-opacity="0.6"
        stroke-width="9" stroke-linecap="round"/>"""
    return svg(size, size, body, defs)


def wheel_pointer():
    # Points down; its tip is at the bottom centre of the picture.
    w, h = 150, 190
    defs = grad("p", "#FF7AA8", "#D11F5C") + grad("gold", "#FFE98A", "#E08A00")
    body = f"""
  <path d="M75 186 L20 78 A62 62 0 1 1 130 78 Z" fill="#0B0420" opacity="0.35" transform="translate(0 4)"/>
  <path d="M75 182 L22 76 A60 60 0 1 1 128 76 Z" fill="url(#gold)" stroke="#8A4A00" stroke-width="5"
        stroke-linejoin="round"/>
  <path d="M75 156 L38 76 A42 42 0 1 1 112 76 Z" fill="url(#p)"/>
  <circle cx="75" cy="62" r="16" fill="#FFF1C2"/>
  <path d="M44 44 A36 36 0 0 1 74 26" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="8"
        stroke-linecap="round"/>"""
    return svg(w, h, body, defs)


def wheel_stand():
    w, h = 560, 260
    defs = grad("s", "#7A45E8", "#3A1A92") + grad("gold", "#FFE98A", "#E08A00")
    body = f"""
  <ellipse cx="280" cy="238" rx="250" ry="20" fill="#0B0420" opacity="0.45"/>
  <path d="M200 10 L360 10 L430 200 L130 200 Z" fill="url(#s)" stroke="#C9B4FF" stroke-width="6"
        stroke-linejoin="round"/>
  <rect x="60" y="188" width="440" height="52" rx="26" fill="url(#gold)" stroke="#8A4A00" stroke-width="5"/>
  <rect x="100" y="196" width="330" height="12" rx="6" fill="#FFFFFF" opacity="0.45"/>
  <path d="M214 34 L250 34 L226 170 L186 170 Z" fill="#FFFFFF" opacity="0.14"/>"""
    return svg(w, h, body, defs)


def glow():
    size, c = 1100, 550
    defs = radial("g", c, c, 540, "#FFE9A8", "#FFE9A8", 0.5, 0) + radial("core", c, c, 380, "#FFFFFF", "#FFD86B", 0.3, 0)
    rays = []
    for k in range(16):
        a = 22.5 * k
        x0, y0 = polar(c, c, 540, a - 5)
        x1, y1 = polar(c, c, 540, a + 5)
        rays.append(f'<path d="M{c} {c} L{f(x0)} {f(y0)} L{f(x1)} {f(y1)} Z" fill="url(#g)"/>')
    body = "\n  ".join(rays) + f'\n  <circle cx="{c}" cy="{c}" r="380" fill="url(#core)"/>'
    return svg(size, size, body, defs)


def empty_icon():
    # The empty sector: a sad little face, no prize.
    size, c = 240, 120
    defs = grad("face", "#E6DCFF", "#A58BEA")
    body = f"""
  <ellipse cx="{c}" cy="214" rx="80" ry="14" fill="#000000" opacity="0.25"/>
  <circle cx="{c}" cy="118" r="86" fill="#6B4FC4"/>
  <circle cx="{c}" cy="110" r="86" fill="url(#face)" stroke="#6B4FC4" stroke-width="6"/>
  <circle cx="92" cy="96" r="11" fill="#3A1A80"/>
  <circle cx="148" cy="96" r="11" fill="#3A1A80"/>
  <path d="M84 150 Q120 118 156 150" fill="none" stroke="#3A1A80" stroke-width="10" stroke-linecap="round"/>
  <path d="M150 112 Q158 128 150 138 Q142 128 150 112 Z" fill="#5FB8FF"/>
  <path d="M66 74 A62 62 0 0 1 112 40" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="9"
        stroke-linecap="round"/>"""
    return svg(size, size, body, defs)


def make_wheel():
    write("Wheel", "disc", wheel_disc())
    write("Wheel", "rim", wheel_rim())
    write("Wheel", "shadow", wheel_shadow())
    write("Wheel", "bulbs_off", wheel_bulbs_off())
    write("Wheel", "lights_a", wheel_lights(0))
    write("Wheel", "lights_b", wheel_lights(1))
    write("Wheel", "hub", wheel_hub())
    write("Wheel", "pointer", wheel_pointer())
    write("Wheel", "stand", wheel_stand())
    write("Wheel", "glow", glow())
    write("Wheel", "Empty", empty_icon())
    copy("Wheel", "ribbon", "GetSingleReward")
    for kind in WHEEL_KINDS:
        copy("Wheel", kind, "GetSingleReward")
    copy("Wheel", "CashFragment", "DrawPhone", "Gift_CashFragment")
    # Key boxes and reward pop-ups name their icons by reward kind in their own sheet.
    copy("GetSingleReward", "CashFragment", "DrawPhone", "Gift_CashFragment")
    copy("GetSingleReward", "Empty", "Wheel")


# ---- Slots ----

# Reel tiles: (multiple, x in the strip); the strip repeats its five multiples so the window always shows
# neighbours on both sides of the one it stops on.
TILE_W, TILE_H = 150, 170


def slots_plate():
    w, h = 900, 1060
    defs = grad("bg", "#5A2BC4", "#2A1172")
    body = f"""
  <rect x="0" y="16" width="{w}" height="{h - 16}" rx="70" fill="#0A0420" opacity="0.55"/>
  <rect x="0" y="0" width="{w}" height="{h - 16}" rx="70" fill="url(#bg)" stroke="#C9B4FF" stroke-width="7"/>
  <rect x="80" y="20" width="740" height="30" rx="15" fill="#FFFFFF" opacity="0.16"/>
  <g fill="#FFFFFF" opacity="0.10"><circle cx="110" cy="200" r="44"/><circle cx="800" cy="320" r="30"/>
  <circle cx="770" cy="900" r="52"/><circle cx="130" cy="820" r="34"/></g>"""
    return svg(w, h, body, defs)


def reel_frame():
    w, h = 780, 250
    defs = grad("gold", "#FFE98A", "#E08A00") + grad("inner", "#1A0B45", "#2E1478")
    bulbs = "".join(
        f'<circle cx="{x}" cy="{y}" r="8" fill="#FFF6C8" stroke="#C07A00" stroke-width="2"/>'
        for x in range(60, 740, 68) for y in (16, h - 16))
    body = f"""
  <rect x="0" y="10" width="{w}" height="{h - 10}" rx="44" fill="#0B0420" opacity="0.45"/>
  <rect x="4" y="2" width="{w - 8}" height="{h - 12}" rx="42" fill="url(#gold)" stroke="#8A4A00" stroke-width="5"/>
  <rect x="66" y="32" width="{w - 132}" height="{h - 76}" rx="22" fill="url(#inner)" stroke="#8A4A00"
        stroke-width="5"/>
  <rect x="30" y="8" width="{w - 60}" height="10" rx="5" fill="#FFFFFF" opacity="0.4"/>
  {bulbs}"""
    return svg(w, h, body, defs)


def reel_tile():
    defs = grad("t", "#FFFFFF", "#E2D8FF")
    body = f"""
  <rect x="3" y="6" width="{TILE_W - 6}" height="{TILE_H - 8}" rx="20" fill="#1A0B45" opacity="0.5"/>
  <rect x="3" y="3" width="{TILE_W - 6}" height="{TILE_H - 10}" rx="20" fill="url(#t)" stroke="#B79BFF"
        stroke-width="4"/>
  <rect x="18" y="12" width="{TILE_W - 36}" height="12" rx="6" fill="#FFFFFF" opacity="0.8"/>"""
    return svg(TILE_W, TILE_H, body, defs)


def reel_blur():
    # Smeared tiles one reel period apart twice over, so the strip can scroll by a period and start again.
    period = 792.5
    w, h = int(round(2 * period)), TILE_H
    defs = grad("t", "#FFFFFF", "#D6CAFF", x2="1", y2="0") + grad("smear", "#7B4BE0", "#7B4BE0")
    tiles = []
    for k in range(10):
        x = k * period / 5
        tiles.append(f'<rect x="{f(x + 4)}" y="10" width="{TILE_W - 8}" height="{TILE_H - 20}" rx="20" '
                     f'fill="url(#t)" opacity="0.55"/>')
        tiles.append(f'<rect x="{f(x + 30)}" y="{TILE_H / 2 - 18}" width="{TILE_W - 60}" height="36" rx="18" '
                     f'fill="#6B3FD0" opacity="0.45"/>')
    return svg(w, h, "\n  ".join(tiles), defs)


def reel_highlight():
    w, h = 190, 214
    defs = grad("g", "#FFF2A0", "#FFB800")
    body = f"""
  <rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="26" fill="none" stroke="url(#g)" stroke-width="10"/>
  <rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="20" fill="none" stroke="#FFFFFF" stroke-opacity="0.55"
        stroke-width="3"/>"""
    return svg(w, h, body, defs)


def reel_arrow():
    # Points down.
    w, h = 80, 60
    defs = grad("g", "#FF8FB5", "#D6336F")
    body = """
  <path d="M6 8 L74 8 L40 54 Z" fill="url(#g)" stroke="#FFF1C2" stroke-width="5" stroke-linejoin="round"/>"""
    return svg(w, h, body, defs)


def pill_button(w, h, top, bottom, edge, shine=0.38):
    r = (h - 20) // 2
    body = f"""
  <rect x="4" y="16" width="{w - 8}" height="{h - 20}" rx="{r}" fill="{edge}"/>
  <rect x="4" y="4" width="{w - 8}" height="{h - 20}" rx="{r}" fill="url(#g)" stroke="{edge}" stroke-width="6"/>
  <rect x="{r}" y="14" width="{w - 2 * r}" height="{max(10, h // 6)}" rx="{max(5, h // 12)}" fill="#FFFFFF"
        opacity="{shine}"/>"""
    return svg(w, h, body, grad("g", top, bottom))


def make_slots():
    write("Slots", "plate", slots_plate())
    write("Slots", "reel_frame", reel_frame())
    write("Slots", "reel_tile", reel_tile())
    write("Slots", "reel_blur", reel_blur())
    write("Slots", "reel_highlight", reel_highlight())
    write("Slots", "reel_arrow", reel_arrow())
    write("Slots", "btn_more", pill_button(600, 160, "#7CF08A", "#1FA83A", "#0E6B23"))
    write("Slots", "btn_claim", pill_button(500, 120, "#FFC46B", "#F07F12", "#8A3E00"))
    write("Slots", "btn_claim_off", pill_button(500, 120, "#C9C2DD", "#8C84A8", "#4E4868", 0.25))
    write("Slots", "glow", glow())
    for name in ("ribbon", "btn_close", "video"):
        copy("Slots", name, "GetSingleReward")
    for kind in SLOTS_KINDS:
        copy("Slots", kind, "GetSingleReward")


if __name__ == "__main__":
    make_wheel()
    make_slots()
