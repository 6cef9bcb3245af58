#pragma once
// Orders for the command-line tests, built through the order document and saved as files,
// over a small CSV catalog: complect MAIN (a drive of two pieces and a rod of FFH - 100 mm,
// hinges on side 1, the handle on side 3) and PASSIVE (a keeper only next to a sash that has
// the main drive), in roubles with the drive priced in euros (rate 2.5).
#include <filesystem>
#include <memory>
#include <string>

#include "catalog_fixture.h"
#include "common/datetime.h"
#include "documents/order.h"
#include "support/recording_prompt.h"

namespace dvk::test {

inline void WriteAssignCatalog(const std::filesystem::path& folder) {
    WriteCsvCatalog(
        folder,
        {{"Currency", "ID,Name,Value\n1,руб,1.0\n2,EUR,2.5\n"},
         {"ParamList",
          "ID,Name,FalzLuft,FalzSize,FalzPos,DornMass,OpenType,StulpType\n"
          "101,12/20-9,12,20,9,,,\n102,без зазора,0,20,9,,,\n201,Dm15,,,,15,,\n"
          "301,штульп,,,,,,1\n401,поворотное,,,,,0,\n"},
         {"FrnComp",
          "ID,Name,Direct,TFlugelAvailable,Image\nMAIN,Основной,1,1,1\nPASSIVE,Пассивный,1,1,0\n"},
         {"FrnSide",
          "ID,Side,OpenMode,RotSide,Handled,HandleDirect,Banded\nMAIN,1,0,0,0,0,1\n"
          "MAIN,3,1,1,1,1,0\n"},
         {"FrnItem", "ID,Name\nGEAR,Привод\nROD,Тяга\nKEEPER,Запор\n"},
         {"FrnArt", "ID,CatalogID,Key\nGEAR,A-GEAR,1\nROD,A-ROD,1\nKEEPER,A-KEEP,1\n"},
         {"FrnSet",
          "ID,Item,Key,Number,UseLen,LenFormula,UseIfArt\nMAIN,GEAR,1,2,,,\n"
          "MAIN,ROD,2,1,1,FFH-100,\nPASSIVE,KEEPER,1,1,,,A-GEAR\n"},
         {"Catalog",
          "ID,Name,Unit,Price,Currency,PriceGrp\nA-GEAR,Привод,шт,10.0000,2,0\n"
          "A-ROD,Тяга,м,4.0000,1,0\nA-KEEP,Запор,шт,3.0000,1,0\n"}});
}

class CliOrder {
public:
    CliOrder() : order(prompt, clock) {
        order.CurCurrency = 1;
        order.Currencies = {{1, 1.0f}, {2, 2.5f}};
    }

    // A position whose sashes are built from the shape; its catalog choices are the
    // catalog's rebate 101 (or the one given), stulp 301, turn opening and backset 201.
    TdvkConstruction& Position(const std::string& posNo, const TdvkShape& shape,
                               int32_t falzType = 101) {
        TdvkConstruction& pos = order.Add();
        pos.PosNo = posNo;
        pos.Number = 1;
        pos.BuildContour(shape, 201);
        pos.FurnSys = "1200";
        pos.FalzType = falzType;
        pos.StulpType = 301;
        pos.FlugelType = 401;
        return pos;
    }
    static TdvkFurnComp& Complect(TdvkFlugel& sash, const std::string& main) {
        sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
        sash.FurnComp->FurnSys = "1200";
        sash.FurnComp->MainComplect = main;
        return *sash.FurnComp;
    }
    static void AddRow(TdvkFlugel& sash, const std::string& id, float quantity, int64_t price) {
        auto row = std::make_unique<TdvkMatListItem>();
        row->ID = id;
        row->Quantity = quantity;
        row->Price = row->DiscPrice = Money::FromInt(price);
        row->Amount = row->Price * static_cast<double>(quantity);
        sash.MatList.push_back(std::move(row));
    }

    std::string Save(const std::filesystem::path& file) {
        if (!order.SaveToFile(file)) throw std::runtime_error("cannot save " + file.string());
        return file.string();
    }

    RecordingPrompt prompt;
    FixedClock clock{DateTime{45000}};
    TdvkOrder order;
};

}  // namespace dvk::test
