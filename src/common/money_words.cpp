/*
 * Spells a Money amount in Russian words. The magnitude is split into whole units and a fraction,
 * the fraction is rounded to Dec digits, and any carry from that rounding is added to the whole
 * part. WriteWhole walks the scale table from trillions down. WriteGroup spells each three-digit
 * group, and FormFor picks the scale word's form from the group's last number. The fraction
 * follows as digits with its unit's form, then Joined drops empty words and the first letter is
 * upper-cased.
 */
#include "common/money_words.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace dvk {
namespace {

enum Gender { kMasculine = 0, kFeminine = 1, kNeuter = 2 };

constexpr const char* kUnits[20] = {"ноль",        "один",       "два",          "три",
                                    "четыре",      "пять",       "шесть",        "семь",
                                    "восемь",      "девять",     "десять",       "одиннадцать",
                                    "двенадцать",  "тринадцать", "четырнадцать", "пятнадцать",
                                    "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
constexpr const char* kTens[10] = {
    "",          "",           "двадцать",  "тридцать",    "сорок",
    "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr const char* kHundreds[10] = {"",        "сто",      "двести",  "триста",    "четыреста",
                                       "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};

struct Scale {
    uint64_t size;
    const char* forms[3];
    Gender gender;
};
// Scales run from largest to smallest because WriteWhole divides by each in turn and keeps the
// remainder. Thousands are feminine, so 1000 is spelled одна тысяча.
constexpr Scale kScales[] = {
    {1'000'000'000'000ULL, {"триллион", "триллиона", "триллионов"}, kMasculine},
    {1'000'000'000ULL, {"миллиард", "миллиарда", "миллиардов"}, kMasculine},
    {1'000'000ULL, {"миллион", "миллиона", "миллионов"}, kMasculine},
    {1'000ULL, {"тысяча", "тысячи", "тысяч"}, kFeminine},
};

// Only one and two change with gender; three to nineteen come from kUnits whatever the gender.
const char* UnitWord(int n, Gender gender) {
    if (n == 1) return gender == kFeminine ? "одна" : gender == kNeuter ? "одно" : "один";
    if (n == 2) return gender == kFeminine ? "две" : "два";
    return kUnits[n];
}

// Writes a group of 0..999 and returns its last number (0..19) that decides the form.
int WriteGroup(int g, Gender gender, std::vector<std::string>& words) {
    if (g / 100 > 0) words.push_back(kHundreds[g / 100]);
    // Tens words are used only for 20..99, so 10..19 stay whole for kUnits and the returned 10..19
    // picks the many form. Example: 112 writes сто, двенадцать and returns 12; 121 writes сто,
    // двадцать, один and returns 1.
    int r = g % 100;
    if (r / 10 > 1) {
        words.push_back(kTens[r / 10]);
        r %= 10;
    }
    // A zero remainder writes nothing, so 200 is just двести and returns 0, which picks the many
    // form.
    if (r > 0) words.push_back(UnitWord(r, gender));
    return r;
}

// The last number of a group, without writing it.
int LastNumber(int g) {
    // Mirrors WriteGroup's return value: 56 gives 6, 13 gives 13, 0 gives 0.
    const int r = g % 100;
    return r / 10 > 1 ? r % 10 : r;
}

// First form after one, second after two to four, third otherwise.
std::string_view FormFor(int last, std::string_view one, std::string_view few,
                         std::string_view many) {
    // Zero and 5..19 get the many form: 0 рублей, 11 рублей, 21 рубль, 3 рубля.
    return last == 1 ? one : (last >= 2 && last <= 4) ? few : many;
}

Gender UnitGender(int gender) {
    return gender == 0 ? kMasculine : gender == 1 ? kFeminine : kNeuter;
}

void WriteWhole(uint64_t n, const TMoneyWordForms& forms, std::vector<std::string>& words) {
    uint64_t rest = n;
    for (const Scale& scale : kScales) {
        // Each group below the trillions is the remainder left by the scale above, hence 0..999.
        const int group = static_cast<int>(rest / scale.size);
        rest %= scale.size;
        // An empty group writes neither digits nor the scale word, so 1 000 005 has no тысяч.
        if (group == 0) continue;
        const int last = WriteGroup(group, scale.gender, words);
        words.emplace_back(FormFor(last, scale.forms[0], scale.forms[1], scale.forms[2]));
    }
    // last stays 0 when the units group is empty, so the currency word takes the many form: 5 000
    // 000 gives пять миллионов рублей, and zero gives ноль рублей.
    int last = 0;
    if (rest > 0)
        last = WriteGroup(static_cast<int>(rest), UnitGender(forms.Gender), words);
    else if (n == 0)
        words.push_back(kUnits[0]);
    words.emplace_back(FormFor(last, forms.Nominative, forms.Genitive, forms.GenitivePlural));
}

// The fraction (in 1/10000) as Dec digits, rounded half up; carry is set to 1 when the
// rounding reaches a whole unit (the digits are then zeros).
std::string FractionDigits(int64_t fraction, int dec, int& carry) {
    carry = 0;
    if (dec >= 4) {
        // Exact: the stored fraction followed by zeros; printed as a number of at least two
        // digits when Dec is above four, as the system always has.
        std::string digits = std::to_string(fraction);
        // Dec 4 pads on the left: a fraction of 56 gives "0056".
        if (dec == 4) return std::string(4 - digits.size(), '0') + digits;
        if (fraction == 0) return "00";
        return digits + std::string(static_cast<size_t>(dec - 4), '0');
    }
    // step is 10 to the power 4 - Dec. Dec 2 gives 100, and 5650 rounds to (5650 + 50) / 100 = 57.
    int64_t step = 1;
    for (int k = dec; k < 4; ++k) step *= 10;
    int64_t f = (fraction + step / 2) / step;
    // 9999 with Dec 2 rounds to 100, and 100 * 100 reaches a whole unit, so the digits become "00"
    // and carry is set.
    if (f * step >= Money::kScale) carry = 1, f = 0;
    const std::string digits = std::to_string(f);
    // Zeros go on the left: Dec 2 with a fraction of 500 gives 5, printed as "05".
    return std::string(static_cast<size_t>(dec) - digits.size(), '0') + digits;  // dec >= 1
}

// Each word is trimmed and empty ones are skipped, so empty forms such as an empty DecNominative
// leave no double spaces.
std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) {
        const std::string t = Trim(w);
        if (t.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

}  // namespace

std::string MoneyByWord(const TMoneyWordForms& forms, Money amount) {
    const int64_t units = amount.Units();
    // The magnitude of the most negative amount does not fit int64.
    const uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : units;
    uint64_t whole = magnitude / Money::kScale;
    const auto fraction = static_cast<int64_t>(magnitude % Money::kScale);

    std::string digits;
    if (forms.Dec > 0) {
        int carry = 0;
        digits = FractionDigits(fraction, forms.Dec, carry);
        // The carry is added before spelling, which is why 1.9999 with Dec 2 spells два.
        whole += carry;
    }
    std::vector<std::string> words;
    WriteWhole(whole, forms, words);
    if (forms.Dec > 0) {
        words.push_back(digits);
        // The form follows the last two digits: "05" gives 5 (many), "21" gives 1 (one), Dec 1 "3"
        // gives few, and Dec 4 "0056" reads 56 and so 6.
        const size_t tail = digits.size() > 2 ? digits.size() - 2 : 0;
        const int last = LastNumber(std::stoi(digits.substr(tail)));
        words.emplace_back(
            FormFor(last, forms.DecNominative, forms.DecGenitive, forms.DecGenitivePlural));
    }
    const std::string text = Joined(words);
    // Utf8Left takes the whole first character, so both bytes of a Cyrillic letter are upper-cased
    // together. WriteWhole always writes a number word, so the text is not empty.
    return UpperCase(Utf8Left(text, 1)) + text.substr(Utf8Left(text, 1).size());
}

}  // namespace dvk
