/*
 * Copies the demo catalog first, because each appender reads the header of a file that must
 * already exist, then appends synthetic rows to eleven of the copied CSV tables. All random
 * choices come from one seeded generator, so every run writes the same catalog. A single key
 * counter runs through the FrnSet, FrnArt, FrnSchl and FrnDop rows in that order, so their Key
 * values never collide with one another.
 */
#pragma once
// A vendor-sized catalog for the benchmarks: the demo tables (data/demo-catalog) plus 5 000
// complects, 100 000 FrnArt rows, 5 000 elements and 20 000 articles whose codes interleave
// with the demo codes, written as CSV tables into a folder that Catalog::Open then imports.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace dvk::bench {

namespace fs = std::filesystem;

constexpr int kComplects = 5000;
constexpr int kArtRows = 100000;
constexpr int kElements = 5000;  // synthetic elements, 20 articles each

// Appends rows to a copied demo CSV, each row given as field -> value, in the file's header order.
class CsvAppender {
public:
    // The output is opened for append before the header is read; a missing or empty file leaves no
    // fields, and Row then writes only empty lines.
    explicit CsvAppender(const fs::path& file) : out_(file, std::ios::app) {
        std::ifstream in(file);
        std::string header;
        std::getline(in, header);
        // Drops the CR of a CRLF header; otherwise the last field name would end in '\r' and never
        // match a key.
        if (!header.empty() && header.back() == '\r') header.pop_back();
        std::stringstream ss(header);
        for (std::string f; std::getline(ss, f, ',');) fields_.push_back(f);
    }
    void Row(const std::map<std::string, std::string>& values) {
        std::string line;
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (i) line += ',';
            // Columns absent from the map stay empty, and map keys that are not in the header are
            // never written.
            const auto it = values.find(fields_[i]);
            if (it != values.end()) line += it->second;
        }
        out_ << line << "\r\n";
    }

private:
    std::ofstream out_;
    std::vector<std::string> fields_;
};

// Left-pads with zeros to width without ever truncating: Code("E1", 42, 4) gives "E10042",
// Code("LQ5", 123456, 5) gives "LQ5123456".
inline std::string Code(const char* prefix, int n, int width) {
    std::string digits = std::to_string(n);
    return prefix +
           std::string(width > static_cast<int>(digits.size()) ? width - digits.size() : 0, '0') +
           digits;
}

// A vendor-sized catalog: the demo tables plus synthetic complects, rules, elements,
// articles, strike plates, covers and accessories whose codes interleave with the demo codes.
inline void WriteLargeCatalog(const fs::path& to) {
    test::CopyDemoCatalog(to);
    unsigned seed = 12345;
    // Linear congruential step; the low 8 bits are dropped before the modulo, and n must be
    // positive.
    const auto rnd = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
    };
    const auto element = [](int i) { return Code("E1", i, 4); };  // E10000 ... E14999
    const auto article = [](int i) { return Code("LQ5", i, 5); };

    CsvAppender comp(to / "FrnComp.csv"), side(to / "FrnSide.csv"), set(to / "FrnSet.csv");
    CsvAppender item(to / "FrnItem.csv"), art(to / "FrnArt.csv"), cat(to / "Catalog.csv");
    CsvAppender schl(to / "FrnSchl.csv"), dop(to / "FrnDop.csv"), abd(to / "FrnAbd.csv");
    CsvAppender prop(to / "FrnProp.csv"), itoi(to / "FrnItoI.csv");

    // Only the remainder is synthesised, so the demo's 37 plus these make kComplects.
    const int synthComplects = kComplects - 37;  // the demo has 37
    // Pre-incremented, so the first synthetic key is 1001.
    int key = 1000;
    for (int c = 0; c < synthComplects; ++c) {
        const std::string code = Code("LQ-S", c, 4);
        comp.Row({{"ID", code},
                  {"Group", "10"},
                  {"Name", "Комплект " + code},
                  {"Direct", std::to_string(1 + c % 2)},
                  {"TFlugelAvailable", "1"},
                  {"Use", "1"},
                  {"CommonGrp", "1200"},
                  {"Image", "1"}});
        // Four sides per complect, with only side 3 marked as handled.
        for (int s = 1; s <= 4; ++s)
            side.Row({{"ID", code},
                      {"Side", std::to_string(s)},
                      {"MaxSize", "3000"},
                      {"MaxAngle", "180"},
                      {"Handled", s == 3 ? "1" : "0"}});
        for (int r = 0; r < 20; ++r)
            set.Row({{"ID", code},
                     {"Item", element(rnd(kElements))},
                     {"Key", std::to_string(++key)},
                     {"Number", "1"},
                     {"Condition", std::to_string(rnd(3))},
                     {"FFBMax", "2400"},
                     {"ColorCondition", std::to_string(rnd(4))},
                     {"ItemSideNo", std::to_string(rnd(5))}});
    }
    for (int e = 0; e < kElements; ++e) {
        item.Row({{"ID", element(e)},
                  {"Name", "Элемент " + element(e)},
                  {"HasDornMass", e % 2 ? "1" : "0"},
                  {"HasColor", e % 3 ? "0" : "1"},
                  {"CommonGrp", e % 7 ? "1200" : "1201"}});
        // Every 20th element gets a sub-element, the next one: e = 4980 links E14980 to E14981.
        if (e % 20 == 0)
            itoi.Row({{"ID", element(e)}, {"Item", element((e + 1) % kElements)}, {"Number", "2"}});
    }
    const int synthArts = kArtRows - 157;  // the demo has 157
    for (int a = 0; a < synthArts; ++a) {
        // Rows cycle through the elements, and band (0 to 19) rises every 5 000 rows: a = 12345
        // gives E12345, band 2, CatalogID LQ512345, FFB and FFH 500 to 599, DornMass 15, Color
        // WHT. Odd bands use 7.5, and bands divisible by 3 have no colour.
        const int e = a % kElements, band = a / kElements;
        art.Row({{"ID", element(e)},
                 {"CatalogID", article(a % 20000)},
                 {"Key", std::to_string(++key)},
                 {"DornMassMin", band % 2 ? "7.5" : "15"},
                 {"DornMassMax", band % 2 ? "7.5" : "15"},
                 {"FFBMin", std::to_string(300 + band * 100)},
                 {"FFBMax", std::to_string(399 + band * 100)},
                 {"FFHMin", std::to_string(300 + band * 100)},
                 {"FFHMax", std::to_string(399 + band * 100)},
                 {"Color", band % 3 ? "WHT" : ""},
                 {"Direct", "3"}});
    }
    for (int a = 0; a < 20000; ++a) {
        cat.Row({{"ID", article(a)},
                 {"Group", "200"},
                 {"Name", "Изделие " + article(a)},
                 {"Unit", "шт"},
                 {"Price", "1.5"},
                 {"Currency", "2"}});
        schl.Row({{"CatalogID", article(a)},
                  {"Item", element(rnd(kElements))},
                  {"Key", std::to_string(++key)},
                  {"Number", "1"}});
        dop.Row({{"CatalogID", article(a)},
                 {"AccessoryID", article(rnd(20000))},
                 {"Key", std::to_string(++key)},
                 {"Number", "2"}});
        if (a % 2 == 0)
            abd.Row({{"CatalogID", article(a)},
                     {"Color", a % 4 ? "WHT" : ""},
                     {"AccessoryID", article(rnd(20000))},
                     {"Number", "1"}});
    }
    // Property IDs 100 to 189 and PropKeys 1000 to 1399, each PropKey used by five consecutive
    // rows.
    for (int p = 0; p < 2000; ++p)
        prop.Row({{"ID", std::to_string(100 + p % 90)}, {"PropKey", std::to_string(1000 + p / 5)}});
}

}  // namespace dvk::bench
