// settings_table: the settings a scenario may set, as docs/scenarios.md lists them, made from the
// settings-key table so that the documentation cannot drift from it.
//   settings_table                prints the table
//   settings_table --check FILE   fails (status 1) when the table in FILE differs from it
//   settings_table --write FILE   puts it into FILE, between the two marker lines
#include "app/engine/SPPrefsDescription.h"

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr std::string_view kBegin =
    "<!-- The settings table, made by tools/settings_table from app/engine/SPPrefsKeys.h: do not edit by hand. -->";
constexpr std::string_view kEnd = "<!-- The end of the settings table. -->";

struct Document {
    std::string before, table, after;  // `before` ends with the first marker, `after` begins with the second
};

std::optional<Document> split(const std::string& text) {
    const size_t begin = text.find(kBegin);
    if (begin == std::string::npos) return std::nullopt;
    const size_t tableStart = text.find('\n', begin);
    const size_t end = text.find(kEnd, begin);
    if (tableStart == std::string::npos || end == std::string::npos) return std::nullopt;
    return Document{text.substr(0, tableStart + 1), text.substr(tableStart + 1, end - tableStart - 1),
                    text.substr(end)};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string table = SPPrefsDescription::markdownTable();
    if (argc == 1) {
        std::cout << table;
        return 0;
    }
    const std::string mode = argv[1];
    if (argc != 3 || (mode != "--check" && mode != "--write")) {
        std::cerr << "usage: settings_table [--check FILE | --write FILE]\n";
        return 2;
    }
    const std::string path = argv[2];
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<Document> document = split(text.str());
    if (!in || !document) {
        std::cerr << "settings_table: " << path << " has no lines\n  " << kBegin << "\n  " << kEnd << "\n";
        return 2;
    }
    if (mode == "--write") {
        std::ofstream(path) << document->before << table << document->after;
        return 0;
    }
    if (document->table == table) return 0;
    std::cerr << "settings_table: the settings table in " << path
              << " is not the settings-key table's; make it so with\n  build/debug/tools/settings_table --write "
              << path << "\nThe table is:\n"
              << table;
    return 1;
}
