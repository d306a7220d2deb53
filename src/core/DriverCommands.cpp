/*
 * Splits headless-driver lines into words, parses numbers and view addresses from them, and keeps
 * the command registry. A line goes through DriverArgs::Read and then DriverCommands::Read, which
 * either lets a built-in's reader fill the command or stores a game command's name and argument
 * text. DriverCommands::Run later looks the game command up again and rebuilds its arguments from
 * that text. All registrations share one list, so a command must be registered before its line is
 * read.
 */
#include "core/DriverCommands.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace Out_Module {
namespace {

struct Entry {
    std::string name;
    std::string usage;
    DriverCommands::Handler handler;
    // Set only for the driver's own commands; whether it is empty is what tells the two kinds
    // apart.
    DriverCommands::Reader builtIn;
};

std::vector<Entry>& Entries() {
    // Built on first use, so registration works even during another file's static initialisation.
    static std::vector<Entry> entries;
    return entries;
}

// The pointer holds only until an entry is added or erased, since the vector may move its
// elements.
Entry* Lookup(std::string_view name) {
    for (Entry& e : Entries()) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

// A known name is overwritten in its old place, so usages keep their order and names stay unique.
void Put(Entry entry) {
    if (Entry* e = Lookup(entry.name)) {
        *e = std::move(entry);
        return;
    }
    Entries().push_back(std::move(entry));
}

}  // namespace

DriverArgs DriverArgs::Read(std::string_view line) {
    DriverArgs args;
    std::size_t i = 0;
    bool first = true;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Only trailing blanks lead here; the loop then ends.
        if (i == start) continue;
        const std::string_view word = line.substr(start, i - start);
        if (first) {
            args.name = word;
            first = false;
            continue;
        }
        if (args.words.empty()) {
            // The rest starts at the first argument's own place (its text may also occur in the command word).
            std::string_view r = line.substr(start);
            while (!r.empty() && (r.back() == ' ' || r.back() == '\t')) r.remove_suffix(1);
            args.rest = r;
        }
        args.words.push_back(word);
    }
    return args;
}

// For "tap" with "10 20", Read yields name "10" and words {"20"}; putting "10" back in front
// restores both arguments.
DriverArgs DriverArgs::Of(std::string_view name, std::string_view arguments) {
    DriverArgs args = Read(arguments);
    // Read took the first word for the name: it is an argument here.
    if (!args.name.empty()) args.words.insert(args.words.begin(), args.name);
    args.name = name;
    // Read's own rest would start at the second argument, so the full text replaces it.
    args.rest = arguments;
    return args;
}

std::optional<double> DriverArgs::Number(std::string_view text) {
    // from_chars refuses a plus sign itself.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole word must be consumed, so "1.5x" fails; "inf" and "nan" do parse and need the
    // finite test.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> DriverArgs::Integer(std::string_view text) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::pair<std::string_view, std::string_view> SplitViewPath(std::string_view path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

ViewAddress ParseViewAddress(std::string_view address) {
    // The path is cut off first, so a dot inside it is not taken for a field: "P.f/a.b" gives P, f
    // and "a.b".
    const auto [head, path] = SplitViewPath(address);
    const std::size_t dot = head.find('.');
    if (dot == std::string_view::npos) return {head, {}, path};
    return {head.substr(0, dot), head.substr(dot + 1), path};
}

void DriverCommands::Register(std::string name, std::string usage, Handler handler) {
    Put({std::move(name), std::move(usage), std::move(handler), nullptr});
}

void DriverCommands::RegisterBuiltIn(std::string name, std::string usage, Reader reader) {
    Put({std::move(name), std::move(usage), nullptr, std::move(reader)});
}

std::string DriverCommands::Read(const DriverArgs& args, DriverCommand& command) {
    const Entry* e = Lookup(args.name);
    if (!e) return "unknown command \"" + std::string(args.name) + "\"";
    if (e->builtIn) return e->builtIn(args, command);
    // A game command runs later with its arguments read again from the same text.
    command.kind = DriverCommand::Kind::Game;
    command.name = std::string(args.name);
    command.argument = std::string(args.rest);
    return {};
}

std::string DriverCommands::Run(const DriverCommand& command, std::ostream& out) {
    const Handler* handler = Find(command.name);
    if (!handler) return "unknown command \"" + command.name + "\"";
    // The handler's views point into `command`, so it must copy any text it keeps.
    return (*handler)(DriverArgs::Of(command.name, command.argument), out);
}

const DriverCommands::Handler* DriverCommands::Find(std::string_view name) {
    Entry* e = Lookup(name);
    return e && !e->builtIn ? &e->handler : nullptr;
}

std::string DriverCommands::Usage(std::string_view name) {
    Entry* e = Lookup(name);
    return e ? e->usage : std::string();
}

std::vector<std::string> DriverCommands::AllUsages() {
    std::vector<std::string> usages;
    for (const Entry& e : Entries()) usages.push_back(e.usage);
    return usages;
}

void DriverCommands::Clear() {
    std::erase_if(Entries(), [](const Entry& e) { return !e.builtIn; });
}

}  // namespace Out_Module
