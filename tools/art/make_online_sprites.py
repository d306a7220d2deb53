#!/usr/bin/env python3
"""Writes the SVG sprites of the friends screens, the settings panel and the rate-us panel.

The avatars ("head_1000" … "head_1024") are the Setting sheet's; the Friend sheet gets copies of them, so an
avatar looks the same on every screen.
Run from anywhere: tools/art/make_online_sprites.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2] / "resources/Out_Module/SpriteAtlas"


def write(sheet, name, svg):
    folder = ROOT / sheet
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.svg").write_text(svg.strip() + "\n", encoding="utf-8")


def grad(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def svg(w, h, body, defs="", size=None):
    # `size` draws the picture at another natural size than its drawing box (a badge shown small).
    sw, sh = size or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{sw}" height="{sh}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>{defs}</defs>\n{body}\n</svg>')


# ---- avatars ----

def copy_avatars():
    for number in range(1000, 1025):
        name = f"head_{number}.svg"
        (ROOT / "Friend" / name).write_text((ROOT / "Setting" / name).read_text(encoding="utf-8"), encoding="utf-8")


# ---- shared pieces ----

def page_bg():
    circles = "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="#B79BFF" opacity="{o}"/>'
        for x, y, r, o in [(180, 420, 160, 0.06), (1260, 700, 220, 0.05), (300, 1500, 260, 0.05),
                           (1150, 2000, 200, 0.06), (720, 1180, 120, 0.05), (200, 2300, 140, 0.05)])
    return svg(1440, 2560, f'<rect width="1440" height="2560" fill="url(#s)"/>{circles}',
               grad("s", "#4A24A8", "#1A0B3D"))


def card(w, h, top="#4A23A8", bottom="#2A1266", stroke="#B79BFF", radius=48):
    body = f"""
  <rect x="4" y="14" width="{w - 8}" height="{h - 18}" rx="{radius}" fill="#0B0420" opacity="0.5"/>
  <rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{radius}" fill="url(#g)" stroke="{stroke}" stroke-width="6"/>
  <rect x="{radius}" y="16" width="{w - 2 * radius}" height="24" rx="12" fill="#FFFFFF" opacity="0.12"/>"""
    return svg(w, h, body, grad("g", top, bottom))


def pill_button(w, h, top, bottom, edge, shine=0.35):
    r = (h - 20) // 2
    body = f"""
  <rect x="4" y="14" width="{w - 8}" height="{h - 18}" rx="{r}" fill="{edge}"/>
  <rect x="4" y="4" width="{w - 8}" height="{h - 18}" rx="{r}" fill="url(#g)" stroke="{edge}" stroke-width="5"/>
  <rect x="{r}" y="12" width="{w - 2 * r}" height="{max(10, h // 6)}" rx="{max(5, h // 12)}" fill="#FFFFFF" opacity="{shine}"/>"""
    return svg(w, h, body, grad("g", top, bottom))


def round_icon_button(size, top, bottom, edge, glyph):
    c = size / 2
    body = f"""
  <circle cx="{c}" cy="{c + 5}" r="{c - 4}" fill="{edge}" opacity="0.9"/>
  <circle cx="{c}" cy="{c}" r="{c - 4}" fill="url(#g)" stroke="{edge}" stroke-width="5"/>
  {glyph}"""
    return svg(size, size + 6, body, grad("g", top, bottom))


def close_button():
    return round_icon_button(100, "#FF8FB5", "#E0306F", "#7A1238",
                             '<path d="M33 33 L67 67 M67 33 L33 67" stroke="#FFFFFF" stroke-width="11" '
                             'stroke-linecap="round"/>')


def star_badge(top, bottom, edge, count):
    pts = "M40 6 L49.4 27 L72 29.3 L55 44.6 L59.9 67 L40 55.5 L20.1 67 L25 44.6 L8 29.3 L30.6 27 Z"
    body = f'<path d="{pts}" fill="url(#g)" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
    if count == 2:
        body = (f'<g transform="translate(-2 14) scale(0.7)" opacity="0.85"><path d="{pts}" fill="url(#g)" '
                f'stroke="{edge}" stroke-width="5" stroke-linejoin="round"/></g>') + \
               f'<g transform="translate(26 2) scale(0.7)"><path d="{pts}" fill="url(#g)" stroke="{edge}" ' \
               f'stroke-width="5" stroke-linejoin="round"/></g>'
    return svg(80, 76, body, grad("g", top, bottom), size=(52, 50))


def row_bg():
    return svg(1000, 150, """
  <rect x="2" y="8" width="996" height="140" rx="36" fill="#0B0420" opacity="0.35"/>
  <rect x="2" y="2" width="996" height="140" rx="36" fill="#3A1C8C" stroke="#7E5CE0" stroke-width="4"/>""")


def friend_coin():
    return svg(110, 110, """
  <path d="M55 8 L98 40 L55 104 L12 40 Z" fill="#2F9BFF" stroke="#0E4FA8" stroke-width="5" stroke-linejoin="round"/>
  <path d="M55 8 L76 40 L55 104 L34 40 Z" fill="#7CC8FF"/>
  <path d="M12 40 L98 40" stroke="#0E4FA8" stroke-width="4"/>
  <path d="M34 40 L55 8 L76 40" fill="#B8E4FF" opacity="0.8"/>
  <path d="M24 30 L36 20" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.8"/>""")


def arrow_right():
    return svg(50, 60, '<path d="M14 8 L38 30 L14 52" fill="none" stroke="#FFFFFF" stroke-width="9" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')


def underline():
    return svg(220, 14, '<rect x="0" y="0" width="220" height="14" rx="7" fill="url(#g)"/>',
               grad("g", "#FFE27A", "#F5A300"))


def tab():
    return svg(480, 110, """
  <rect x="3" y="3" width="474" height="104" rx="30" fill="#2E1470" stroke="#7E5CE0" stroke-width="4"/>""")


def glow():
    return svg(400, 400, '<circle cx="200" cy="200" r="196" fill="url(#r)"/>',
               '<radialGradient id="r"><stop offset="0" stop-color="#FFE27A" stop-opacity="0.9"/>'
               '<stop offset="0.55" stop-color="#FFB23F" stop-opacity="0.35"/>'
               '<stop offset="1" stop-color="#FF8A1F" stop-opacity="0"/></radialGradient>')


def video_badge():
    return svg(70, 56, """
  <rect x="3" y="3" width="64" height="50" rx="12" fill="#FF4F9A" stroke="#FFFFFF" stroke-width="4"/>
  <path d="M28 16 L46 28 L28 40 Z" fill="#FFFFFF"/>""")


def no_friend():
    return svg(300, 220, """
  <ellipse cx="150" cy="200" rx="120" ry="16" fill="#0B0420" opacity="0.35"/>
  <circle cx="105" cy="80" r="40" fill="#C9B3FF"/>
  <path d="M45 190 Q50 130 105 130 Q160 130 165 190 Z" fill="#C9B3FF"/>
  <circle cx="200" cy="96" r="32" fill="#8C7AB8"/>
  <path d="M150 190 Q156 146 200 146 Q244 146 250 190 Z" fill="#8C7AB8"/>
  <circle cx="236" cy="50" r="30" fill="#FFD25E" stroke="#B54A00" stroke-width="5"/>
  <path d="M236 34 L236 66 M220 50 L252 50" stroke="#B54A00" stroke-width="8" stroke-linecap="round"/>""")


def invite_glyph():
    return svg(120, 110, """
  <circle cx="46" cy="38" r="24" fill="#FFFFFF"/>
  <path d="M6 104 Q10 66 46 66 Q82 66 86 104 Z" fill="#FFFFFF"/>
  <circle cx="94" cy="36" r="20" fill="#FFF3C4" stroke="#B54A00" stroke-width="4"/>
  <path d="M94 26 L94 46 M84 36 L104 36" stroke="#B54A00" stroke-width="6" stroke-linecap="round"/>""")


def help_glyph_button():
    return pill_button(200, 96, "#9A72FF", "#5B2BC0", "#2A1266")


def friend_sheet():
    copy_avatars()
    write("Friend", "bg", page_bg())
    write("Friend", "balance_card", card(1000, 420))
    write("Friend", "income_card", card(490, 170, "#3A1C8C", "#2A1266", "#7E5CE0", 36))
    write("Friend", "list_header", svg(1000, 90, '<rect x="0" y="0" width="1000" height="90" rx="30" '
                                                 'fill="#FFFFFF" opacity="0.08"/>'))
    write("Friend", "row_bg", row_bg())
    write("Friend", "direct_friend", star_badge("#FFE27A", "#F5A300", "#B86400", 1))
    write("Friend", "indirect_friend", star_badge("#D9E4FF", "#8FA6D9", "#4B5D8C", 2))
    write("Friend", "invite_button", pill_button(1000, 240, "#FFD25E", "#FF8A1F", "#B54A00"))
    write("Friend", "cashout_button", pill_button(300, 110, "#7CF08A", "#1FAE4B", "#0E6B2A"))
    write("Friend", "myfriends_button", svg(940, 120, """
  <rect x="2" y="2" width="936" height="116" rx="40" fill="#FFFFFF" opacity="0.1" stroke="#B79BFF"
        stroke-opacity="0.6" stroke-width="4"/>"""))
    write("Friend", "help_button", help_glyph_button())
    write("Friend", "arrow", arrow_right())
    write("Friend", "invite_glyph", invite_glyph())
    write("Friend", "underline", underline())
    write("Friend", "tab", tab())
    write("Friend", "reward_card", card(860, 960))
    write("Friend", "glow", glow())
    write("Friend", "claim_button", pill_button(480, 150, "#7CF08A", "#1FAE4B", "#0E6B2A"))
    write("Friend", "video", video_badge())
    write("Friend", "close", close_button())
    write("Friend", "no_friend", no_friend())
    write("Friend", "help_card", card(920, 1180))
    write("MainMenu", "friendcoin_diamond", friend_coin())


# ---- settings and rate-us ----

def switch_icon(kind, on):
    top, bottom, edge = ("#7CF08A", "#1FAE4B", "#0E6B2A") if on else ("#B7AFCB", "#6E6688", "#3B3550")
    if kind == "music":
        glyph = ('<path d="M46 28 L46 68 M46 28 L78 20 L78 60" fill="none" stroke="#FFFFFF" stroke-width="8" '
                 'stroke-linecap="round" stroke-linejoin="round"/><circle cx="38" cy="70" r="11" fill="#FFFFFF"/>'
                 '<circle cx="70" cy="62" r="11" fill="#FFFFFF"/>')
    else:
        glyph = ('<path d="M22 42 L36 42 L54 26 L54 78 L36 62 L22 62 Z" fill="#FFFFFF" stroke="#FFFFFF" '
                 'stroke-width="4" stroke-linejoin="round"/>')
        if on:
            glyph += ('<path d="M64 38 Q74 52 64 66 M72 30 Q88 52 72 74" fill="none" stroke="#FFFFFF" '
                      'stroke-width="6" stroke-linecap="round"/>')
    if not on:
        glyph += '<path d="M20 20 L84 84" stroke="#FF5C8A" stroke-width="10" stroke-linecap="round"/>'
    return round_icon_button(104, top, bottom, edge, glyph)


def shortcut_icon(glyph, top, bottom, edge):
    return svg(110, 116, f"""
  <rect x="4" y="10" width="102" height="102" rx="28" fill="{edge}" opacity="0.8"/>
  <rect x="4" y="4" width="102" height="102" rx="28" fill="url(#g)" stroke="{edge}" stroke-width="5"/>
  {glyph}""", grad("g", top, bottom))


def pay_icon(color, edge, kind):
    if kind == "wallet":
        glyph = (f'<rect x="14" y="28" width="92" height="64" rx="14" fill="{color}" stroke="{edge}" stroke-width="4"/>'
                 f'<rect x="70" y="46" width="40" height="28" rx="8" fill="#FFFFFF" stroke="{edge}" stroke-width="4"/>'
                 f'<circle cx="84" cy="60" r="5" fill="{edge}"/>')
    elif kind == "card":
        glyph = (f'<rect x="12" y="26" width="96" height="68" rx="12" fill="{color}" stroke="{edge}" stroke-width="4"/>'
                 f'<rect x="12" y="40" width="96" height="12" fill="{edge}"/>'
                 f'<rect x="22" y="66" width="36" height="10" rx="5" fill="#FFFFFF"/>')
    else:  # bank
        glyph = (f'<path d="M60 14 L108 38 L12 38 Z" fill="{color}" stroke="{edge}" stroke-width="4" '
                 f'stroke-linejoin="round"/><rect x="22" y="44" width="12" height="36" fill="{color}"/>'
                 f'<rect x="54" y="44" width="12" height="36" fill="{color}"/>'
                 f'<rect x="86" y="44" width="12" height="36" fill="{color}"/>'
                 f'<rect x="12" y="84" width="96" height="14" rx="4" fill="{color}" stroke="{edge}" stroke-width="4"/>')
    return svg(120, 110, glyph)


def spinner():
    return svg(120, 120, """
  <circle cx="60" cy="60" r="44" fill="none" stroke="#FFFFFF" stroke-opacity="0.2" stroke-width="12"/>
  <path d="M60 16 A44 44 0 0 1 104 60" fill="none" stroke="#FFD25E" stroke-width="12" stroke-linecap="round"/>""")


def name_field():
    return svg(560, 100, """
  <rect x="3" y="3" width="554" height="94" rx="30" fill="#1A0B45" stroke="#7E5CE0" stroke-width="5"/>""")


def edit_glyph():
    return svg(60, 60, """
  <path d="M14 46 L16 34 L40 10 L50 20 L26 44 Z" fill="#FFD25E" stroke="#B54A00" stroke-width="3"
        stroke-linejoin="round"/>
  <path d="M12 50 L48 50" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.7"/>""")


def rate_star():
    pts = "M60 6 L75 40 L112 44 L84 69 L92 106 L60 87 L28 106 L36 69 L8 44 L45 40 Z"
    return svg(120, 112, f'<path d="{pts}" fill="url(#g)" stroke="#B86400" stroke-width="5" stroke-linejoin="round"/>'
                         '<path d="M40 36 L52 30" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" '
                         'opacity="0.7"/>', grad("g", "#FFE27A", "#F5A300"))


def setting_sheet():
    write("Setting", "panel", card(940, 1500))
    write("Setting", "music_on", switch_icon("music", True))
    write("Setting", "music_off", switch_icon("music", False))
    write("Setting", "sound_on", switch_icon("sound", True))
    write("Setting", "sound_off", switch_icon("sound", False))
    write("Setting", "row_button", pill_button(800, 130, "#6B45D8", "#3E1E9A", "#22105C", 0.1))
    write("Setting", "icon_withdraw", shortcut_icon(
        '<rect x="24" y="34" width="62" height="44" rx="10" fill="#FFFFFF"/><circle cx="55" cy="56" r="11" '
        'fill="#1FAE4B"/>', "#7CF08A", "#1FAE4B", "#0E6B2A"))
    write("Setting", "icon_rank", shortcut_icon(
        '<rect x="22" y="56" width="20" height="32" rx="4" fill="#FFFFFF"/><rect x="45" y="34" width="20" '
        'height="54" rx="4" fill="#FFFFFF"/><rect x="68" y="46" width="20" height="42" rx="4" fill="#FFFFFF"/>',
        "#FFD25E", "#FF8A1F", "#B54A00"))
    write("Setting", "icon_friends", shortcut_icon(
        '<circle cx="42" cy="42" r="14" fill="#FFFFFF"/><path d="M18 86 Q20 60 42 60 Q64 60 66 86 Z" '
        'fill="#FFFFFF"/><circle cx="72" cy="46" r="11" fill="#FFE3F0"/><path d="M58 86 Q62 66 72 66 Q88 66 '
        '92 86 Z" fill="#FFE3F0"/>', "#FFB3D1", "#FF4F9A", "#B8236A"))
    write("Setting", "icon_terms", shortcut_icon(
        '<rect x="28" y="20" width="54" height="70" rx="8" fill="#FFFFFF"/><path d="M38 40 L72 40 M38 54 L72 54 '
        'M38 68 L60 68" stroke="#2F7BE0" stroke-width="6" stroke-linecap="round"/>', "#7CC8FF", "#2F7BE0",
        "#17427F"))
    write("Setting", "icon_contact", shortcut_icon(
        '<rect x="20" y="30" width="70" height="50" rx="8" fill="#FFFFFF"/><path d="M22 34 L55 60 L88 34" '
        'fill="none" stroke="#7047E0" stroke-width="6" stroke-linejoin="round"/>', "#C9B3FF", "#7047E0",
        "#3B1E8C"))
    write("Setting", "pay_global", pay_icon("#2FA84A", "#1E7A35", "wallet"))
    write("Setting", "pay_japan", pay_icon("#FF8FB5", "#B8236A", "card"))
    write("Setting", "pay_korea", pay_icon("#7CC8FF", "#17427F", "card"))
    write("Setting", "pay_india", pay_icon("#FF8A1F", "#B54A00", "wallet"))
    write("Setting", "pay_russia", pay_icon("#C9B3FF", "#3B1E8C", "bank"))
    write("Setting", "loading", spinner())
    write("Setting", "name_field", name_field())
    write("Setting", "edit", edit_glyph())
    write("Setting", "close", close_button())
    write("Setting", "avatar_ring", svg(200, 200, '<circle cx="100" cy="100" r="94" fill="none" stroke="url(#g)" '
                                                  'stroke-width="10"/>', grad("g", "#FFE27A", "#F5A300")))
    write("Setting", "rate_card", card(860, 820))
    write("Setting", "rate_star", rate_star())
    write("Setting", "yes_button", pill_button(340, 130, "#7CF08A", "#1FAE4B", "#0E6B2A"))
    write("Setting", "no_button", pill_button(340, 130, "#B7AFCB", "#6E6688", "#3B3550"))


if __name__ == "__main__":
    friend_sheet()
    setting_sheet()
