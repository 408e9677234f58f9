// Turns the message data into the message tables' code and the language files, and checks the translations.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Texts = std::map<std::string, std::string>;

constexpr auto USAGE = R"(Usage:
  tirrasol-messages code DATA OUT        writes OUT/messages.h and OUT/messages.cpp
  tirrasol-messages languages DATA OUT   writes OUT/CODE.json for each language
  tirrasol-messages check DATA FOLDER... makes sure that every message read in the folders is translated
)";

// This language has no file of its own among the data: its texts are the default texts in
// messages.json.
constexpr auto DEFAULT_LANGUAGE = "ru";
// Each code needs a file CODE.json in the data folder; `readLanguages` fails if one cannot be
// read.
constexpr const char* TRANSLATED_LANGUAGES[] = {"en", "cn", "pt", "de"};

constexpr auto BANNER = "// Generated from assets/messages/messages.json by tirrasol-messages.\n";

// Copied as it stands to the top of messages.cpp; `writeCode` closes the namespace opened here.
// `literal` wraps the characters without copying them, so it may be given only string literals,
// which live as long as the program.
constexpr auto SOURCE_OPENING = R"(#include "i18n/messages.h"

#include <span>

namespace i18n {
namespace {

struct Field {
    const char* name;
    QString* text;
};

QString* findField(std::span<const Field> fields, const QString& name) {
    for (const Field& field : fields) {
        if (name == QLatin1String(field.name))
            return field.text;
    }
    return nullptr;
}

[[gnu::noinline]] QString literal(const char16_t* text) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text), QStringView(text).size());
}

}  // namespace
)";

/// Everything that is wrong with the data, so that one run reports it all.
std::set<std::string> problems;

// Binary mode keeps the bytes as they are, which the comparison in `writeText` depends on.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return (std::ostringstream() << in.rdbuf()).str();
}

/// Leaves an equal file untouched: its users need no rebuild, and clients no new download.
void writeText(const fs::path& file, const std::string& text) {
    if (fs::exists(file) && readText(file) == text)
        return;
    fs::create_directories(file.parent_path());
    // The flush pushes the buffered text out before the stream is tested. Without it, a full disk
    // might show only in the destructor, where the error would be lost.
    if (!(std::ofstream(file, std::ios::binary) << text << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

// The parser's message does not say which file it was reading, so the name is put in front.
Json readJson(const fs::path& file) {
    try {
        return Json::parse(readText(file));
    } catch (const Json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

// The conversion to a map throws if a text is not a string. It also sorts by name, so the
// generated code does not depend on the order in the data.
Texts readMessages(const fs::path& data) {
    return readJson(data / "messages.json").at("messages");
}

// The older table is the current one without the names under "without" and with the entries under
// "texts" put in or replaced.
Texts readOlderMessages(const fs::path& data) {
    const Json older = readJson(data / "messages.json").at("older");
    Texts messages = readMessages(data);
    for (const std::string name : older.at("without")) {
        if (!messages.erase(name))
            problems.insert("messages.json: the older table goes without the unknown message " + name);
    }
    Texts own = older.at("texts");
    // `merge` brings over only the names that `own` lacks, so the older text wins: own {a: "x"}
    // and current {a: "y", b: "z"} give a "x" and b "z".
    own.merge(messages);
    return own;
}

/// A name that is a word of the language gets an underscore.
std::string identifier(const std::string& name) {
    // A message named by a keyword that is not in this list needs an entry here, or the generated
    // header will not compile. `new` becomes `new_`.
    static const std::set<std::string> keywords = {"and",    "break",    "continue", "default", "delete",
                                                   "friend", "new",      "not",      "or",      "private",
                                                   "public", "register", "return",   "throw"};
    return keywords.contains(name) ? name + '_' : name;
}

/// JSON's escapes are valid C++; question marks are escaped as well, lest they form a trigraph.
std::string stringLiteral(const std::string& text) {
    // `dump` supplies the enclosing quotes as well, so the text Why? comes out as "Why\?" with its
    // quotes. Letters beyond ASCII stay UTF-8.
    std::string literal;
    for (const char c : Json(text).dump())
        literal += c == '?' ? "\\?" : std::string(1, c);
    return literal;
}

void declareTable(std::ostream& out, const std::string& table, const Texts& messages) {
    out << "\nstruct " << table << " {\n"
        << "    /// The field of this name, or null.\n"
        << "    static QString* byName(const QString& name);\n"
        << "    static constexpr int FIELD_COUNT = " << messages.size() << ";\n\n";
    for (const auto& [name, text] : messages)
        out << "    static QString " << identifier(name) << ";\n";
    out << "};\n";
}

// Writes the definitions first and then the lookup function, whose array holds their addresses.
// The header from `declareTable` must come from the same messages, or the two would not fit
// together.
void defineTable(std::ostream& out, const std::string& table, const Texts& messages) {
    for (const auto& [name, text] : messages)
        out << "\nQString " << table << "::" << identifier(name) << " = literal(u" << stringLiteral(text)
            << ");";
    out << "\n\nQString* " << table << "::byName(const QString& name) {\n"
        << "    static constexpr Field fields[] = {\n";
    // The quoted name is the one in the data, without the underscore: `byName("new")` finds the
    // field `new_`.
    for (const auto& [name, text] : messages)
        out << "        {\"" << name << "\", &" << table << "::" << identifier(name) << "},\n";
    out << "    };\n    return findField(fields, name);\n}\n";
}

void writeCode(const fs::path& data, const fs::path& out) {
    const std::pair<std::string, Texts> tables[] = {{"Messages", readMessages(data)},
                                                    {"OlderMessages", readOlderMessages(data)}};
    std::ostringstream header, source;
    header << BANNER << "#pragma once\n\n#include <QString>\n\nnamespace i18n {\n";
    source << BANNER << SOURCE_OPENING;
    for (const auto& [table, messages] : tables) {
        declareTable(header, table, messages);
        defineTable(source, table, messages);
    }
    writeText(out / "messages.h", header.str() + "\n}  // namespace i18n\n");
    writeText(out / "messages.cpp", source.str() + "\n}  // namespace i18n\n");
}

/// From translations by name to translations by default text, which is how the client looks them up.
Texts byDefaultText(const std::string& file, const Texts& translations, const Texts& messages) {
    // `firstNames` remembers which message brought in a default text, only to name it in a
    // complaint.
    Texts firstNames, result;
    for (const auto& [name, translation] : translations) {
        if (!messages.contains(name)) {
            problems.insert(file + ": there is no message " + name);
            continue;
        }
        const std::string& text = messages.at(name);
        // `emplace` leaves an entry that is already there and returns it, so `twin` is the first
        // name with this text, or `name` itself. The same trick below finds conflicts: if `ok` and
        // `yes` share a default text but are translated "OK" and "Yes", the first stays and the
        // second is reported.
        const std::string& twin = firstNames.emplace(text, name).first->second;
        if (translation.empty())
            problems.insert(file + ": the translation of " + name + " is empty");
        else if (result.emplace(text, translation).first->second != translation)
            problems.insert(file + ": " + twin + " and " + name +
                            " share a default text but not its translation");
    }
    return result;
}

/// The translations of each language, by default text.
std::map<std::string, Texts> readLanguages(const fs::path& data, const Texts& messages) {
    std::map<std::string, Texts> byName, languages;
    // The names that at least one language translates. A message that none of them has is no
    // problem here; `checkSources` reports it once a source file reads it.
    std::set<std::string> names;
    for (const std::string code : TRANSLATED_LANGUAGES) {
        byName[code] = readJson(data / (code + ".json")).get<Texts>();
        for (const auto& [name, translation] : byName[code])
            names.insert(name);
    }
    for (const auto& [code, translations] : byName) {
        for (const std::string& name : names) {
            // Names that are no messages are left out, because `byDefaultText` reports them
            // already.
            if (messages.contains(name) && !translations.contains(name))
                problems.insert(code + ".json: " + name + " is missing, though another language has it");
        }
        languages[code] = byDefaultText(code + ".json", translations, messages);
    }
    for (const auto& [name, text] : messages) {
        // The default language maps each text to itself. It joins after the loop, so it is never
        // tested for missing names. Empty texts have nothing to look up.
        if (!text.empty())
            languages[DEFAULT_LANGUAGE][text] = text;
    }
    return languages;
}

void writeLanguages(const fs::path& data, const fs::path& out) {
    const auto languages = readLanguages(data, readMessages(data));
    // With any problem, no language file is written at all, so the folder never gets a set made
    // from faulty data.
    if (!problems.empty())
        return;
    for (const auto& [code, translations] : languages)
        writeText(out / (code + ".json"), Json{{"msgs", translations}}.dump());
}

// Collects what follows each `LangObjNew::` up to the first character that cannot belong to a
// name: `LangObjNew::ok_ + 1` gives `ok_`. The set drops repeated reads.
std::set<std::string> membersReadIn(const std::string& source) {
    constexpr std::string_view prefix = "LangObjNew::";
    std::set<std::string> members;
    for (std::size_t end = 0, start; (start = source.find(prefix, end)) != source.npos;) {
        end = start += prefix.size();
        // At the end of the text `source[end]` is the null character, which stops the loop without
        // a test of the length.
        while (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_')
            ++end;
        members.insert(source.substr(start, end - start));
    }
    return members;
}

void checkSources(const fs::path& data, const std::vector<fs::path>& folders) {
    const Texts messages = readMessages(data);
    const auto languages = readLanguages(data, messages);
    // From the name as the sources spell it, with the underscore of `identifier`, to the languages
    // that lack it, such as " cn de". The default language cannot appear, since it holds every
    // text that is not empty.
    Texts untranslated;
    for (const auto& [name, text] : messages) {
        for (const auto& [code, translations] : languages) {
            if (!text.empty() && !translations.contains(text))
                untranslated[identifier(name)] += ' ' + code;
        }
    }
    for (const fs::path& folder : folders) {
        // A folder that does not exist is passed over in silence, so the list may name folders
        // that are not always there.
        if (!fs::exists(folder))
            continue;
        for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
            if (file.extension() != ".cpp" && file.extension() != ".h")
                continue;
            const std::string source = readText(file);
            // Reads through another name for the table would escape this check.
            if (source.find("= LangObjNew;") != source.npos)
                problems.insert(file.string() +
                                ": gives LangObjNew another name; write LangObjNew:: in full");
            for (const std::string& name : membersReadIn(source)) {
                // The test comes before the `[]` below, which would otherwise add an empty entry
                // for each name it is asked about.
                if (untranslated.contains(name))
                    problems.insert(file.string() + ": " + name +
                                    " lacks a translation:" + untranslated[name]);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // With fewer than three arguments the command stays empty and leads to the usage text, so the
    // branches below can read `argv[2]` and `argv[3]`.
    const std::string command = argc > 3 ? argv[1] : "";
    try {
        if (command == "code")
            writeCode(argv[2], argv[3]);
        else if (command == "languages")
            writeLanguages(argv[2], argv[3]);
        else if (command == "check")
            checkSources(argv[2], {argv + 3, argv + argc});
        else
            problems.insert(USAGE);
    } catch (const std::exception& error) {
        // An exception ends the run but joins the problems found before it, so those are printed
        // as well.
        problems.insert(error.what());
    }
    for (const std::string& problem : problems)
        std::cerr << problem << '\n';
    return problems.empty() ? 0 : 1;
}
