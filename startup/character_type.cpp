// SPDX-FileCopyrightText: 2026 The Quellmark developers
//
// SPDX-License-Identifier: MIT

#include "character_type.h"

#include <langinfo.h>
#include <strings.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <string>

namespace quellmark {

namespace {

struct Category {
    int id;
    const char* variable;
};

// Every category but the character type, which is chosen apart.
constexpr std::array kOtherCategories{
    Category{LC_COLLATE, "LC_COLLATE"},
    Category{LC_MONETARY, "LC_MONETARY"},
    Category{LC_NUMERIC, "LC_NUMERIC"},
    Category{LC_TIME, "LC_TIME"},
    Category{LC_MESSAGES, "LC_MESSAGES"},
    Category{LC_PAPER, "LC_PAPER"},
    Category{LC_NAME, "LC_NAME"},
    Category{LC_ADDRESS, "LC_ADDRESS"},
    Category{LC_TELEPHONE, "LC_TELEPHONE"},
    Category{LC_MEASUREMENT, "LC_MEASUREMENT"},
    Category{LC_IDENTIFICATION, "LC_IDENTIFICATION"},
};

// The locale every system has, and its UTF-8 sibling.
constexpr const char* kPlainLocale = "C";
constexpr std::array kUtf8Fallbacks{"C.UTF-8", "C.utf8"};
constexpr const char* kUtf8Suffix = ".UTF-8";

bool readsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The name the environment gives a category, or the plain locale where the
// one it names does not exist.
std::string environmentLocale(int category) {
    const char* name = std::setlocale(category, "");
    return name != nullptr ? name : kPlainLocale;
}

// The UTF-8 form of a character type: its language and territory with the
// UTF-8 encoding, else the plain locale's; empty where the system has none.
std::string utf8Form(const std::string& characterType) {
    std::string base = characterType.substr(0, characterType.find_first_of(".@"));
    for (const std::string& candidate :
         {base + kUtf8Suffix, std::string(kUtf8Fallbacks[0]), std::string(kUtf8Fallbacks[1])}) {
        if (std::setlocale(LC_CTYPE, candidate.c_str()) != nullptr && readsUtf8()) {
            return candidate;
        }
    }
    return {};
}

} // namespace

// Qt reads text as UTF-8 whatever the locale says. From Qt 6.5 on, where
// the environment's locale is not a UTF-8 one (no LANG at all, LC_ALL=C, or
// a locale that is not installed), the first Qt object switches the
// character type to UTF-8 itself and warns in four lines, before the
// game's own line and even before --version's. Making the same switch here,
// in the environment Qt reads, keeps every other category as the user set
// it and leaves Qt nothing to say.
void chooseUtf8CharacterType() {
    // 1. nothing to do where the whole locale exists and reads UTF-8
    if (std::setlocale(LC_ALL, "") != nullptr && readsUtf8()) {
        std::setlocale(LC_ALL, kPlainLocale);
        return;
    }

    // 2. the UTF-8 form of the character type the environment names
    const std::string characterType = utf8Form(environmentLocale(LC_CTYPE));
    if (characterType.empty()) {
        std::setlocale(LC_ALL, kPlainLocale);
        return;
    }

    // 3. every category named on its own, LC_ALL no longer over them
    for (const Category& category : kOtherCategories) {
        setenv(category.variable, environmentLocale(category.id).c_str(), 1);
    }
    unsetenv("LC_ALL");
    setenv("LC_CTYPE", characterType.c_str(), 1);

    // 4. the process left in the locale every program starts in
    std::setlocale(LC_ALL, kPlainLocale);
}

} // namespace quellmark
