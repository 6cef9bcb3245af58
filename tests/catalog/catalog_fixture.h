/*
 * Builds one temporary catalog folder of CSV tables and opens it as a Database for the catalog
 * tests. The constructor writes every file before calling Database::Open. Tests then reach tables
 * through T by names such as "Catalog.DB", and read a field over the current view with Column. The
 * database is declared after the folder so that it is destroyed first.
 */
#pragma once
// A small catalog folder written as CSV, opened as a Database: enough rows to show key order,
// empty values, Cyrillic texts, the views' ranges and the two queries.
#include <memory>

#include "catalog/store/database.h"
#include "support/table_files.h"

namespace dvk::test {

class StoreFixture {
public:
    StoreFixture() {
        // IDs are written out of order (500, 150, 100...) so that key ordering shows. Empty cells
        // give fields with no value, and "O'Neil" puts a quote inside a value.
        WriteCsv(dir_.Path() / "ParamList.csv", {
                                                    "ID,Group,Name,FalzLuft,DornMass",
                                                    "500,1,Вне списков,,",
                                                    "150,1,Фальц 12,12,",
                                                    "100,1,O'Neil,0,",
                                                    "200,2,,,37.5",
                                                    "399,3,Штульп,,",
                                                    "210,2,Дорн 35,,35",
                                                });
        WriteCsv(dir_.Path() / "Material.csv", {"ID,Name", "0,Любой", "2,ПВХ", "1,Дерево"});
        // K1 appears twice, with different Side values, next to a lower-case k1, so that duplicate
        // and case-differing keys can be told apart.
        WriteCsv(dir_.Path() / "FrnSide.csv",
                 {"ID,Side,MinSize", "K2,1,10", "K1,10,30", "K1,2,20", "k1,1,5"});
        WriteCsv(dir_.Path() / "SysProp.csv",
                 {"ID,GroupName,ValueName", "25,Цвет,Белый", "21,Цвет,Коричневый", "31,Ручка,Да",
                  "22,Цвет,Серый"});
        WriteCsv(dir_.Path() / "FrnProp.csv",
                 {"ID,PropKey,Default", "31,7,1", "25,5,0", "21,5,1", "99,5,0", "22,9,0"});
        WriteCsv(dir_.Path() / "FrnComp.csv",
                 {"ID,Name,Group", "K1,Комплект 1,10", "K2,Комплект 2,11"});
        WriteCsv(dir_.Path() / "FrnSet.csv", {"ID,Item,Key,Number", "K1,E1,1,2", "K1,E2,2,1"});
        // Names mix Latin, Cyrillic, Ё and letter case. Prices include a very small value and an
        // empty one.
        WriteCsv(dir_.Path() / "Catalog.csv",
                 {"ID,Name,Price", "A3,яблоко,10.5", "A1,Банан,0.0001", "A2,абрикос,", "A4,Ёж,1",
                  "A5,Zebra,2", "A6,apple,3"});
        WriteCsv(dir_.Path() / "Report.db.csv", {});  // not a table name: ignored
        WriteCsv(dir_.Path() / "Report.csv",
                 {"Name,FileName,Group,Use,Copies", "Счет,%\\счет.frx,11,1,2",
                  "Спецификация,%\\спец.frx,11,0,1", "Выборка,%\\выб.frx,12,1,1",
                  "Эскизы,%\\эск.frx,11,1,1"});
        db_ = Database::Open(dir_.Path());
    }

    Database& Db() { return *db_; }
    // Returns a reference to a table held by the database, so it stays valid only as long as db_.
    Table& T(const char* name) { return db_->OpenTable(name); }

    // The values of one field over the visible rows, in order.
    static std::vector<std::string> Column(Table& t, const char* field) {
        std::vector<std::string> out;
        // Walks from First until First or Next returns false, so an empty view gives an empty
        // vector.
        for (bool ok = t.First(); ok; ok = t.Next()) out.push_back(t.FieldAsString(field));
        return out;
    }

private:
    TempFolder dir_;
    std::unique_ptr<Database> db_;
};

}  // namespace dvk::test
