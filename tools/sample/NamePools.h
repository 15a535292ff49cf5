#pragma once
// The words the sample records are made of: Czech surnames and first names (every letter of
// the letter bar, every Czech diacritic), cover names, object titles, units, notes.
#include <string>
#include <vector>

namespace sample::pools {

struct Surname {
    std::string male, female;
    int weight;   // how common it is, relative to the others
};

const std::vector<Surname>& surnames();
const std::vector<std::string>& maleFirstNames();
const std::vector<std::string>& femaleFirstNames();
const std::vector<std::string>& coverWords();
const std::vector<std::string>& institutions();
const std::vector<std::string>& places();
const std::vector<std::string>& regionalBodies();
const std::vector<std::string>& vkrUnits();
const std::vector<std::string>& snbDepartments();
const std::vector<std::string>& notes();
const std::vector<std::string>& states();
const std::vector<std::string>& transfers();
const std::vector<std::string>& titles();
const std::vector<std::string>& functions();

struct Kind {
    std::string code;
    int weight;
};
// File kind abbreviations of the legend, as persons' and as object files carry them.
const std::vector<Kind>& personKinds();
const std::vector<Kind>& objectKinds();

} // namespace sample::pools
