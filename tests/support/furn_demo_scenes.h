#pragma once
// The demo catalog (data/demo-catalog) opened in a scratch folder, with an order and the three
// positions the fittings dialog is looked at with: a tilt-and-turn sash 700 x 1400, a stulp
// pair 600 + 600 x 1600 with the left sash main, and a tilt-and-turn arch 1000 x 1500 (rise
// 300). Each position already carries the choice the dialog would store, so that it opens on
// it; the application context has settings and the catalog's workspace.
#include <memory>
#include <string>

#include "app/app_context.h"
#include "catalog/config/key_store.h"
#include "documents/order.h"
#include "support/engine_fixture.h"
#include "support/recording_prompt.h"
#include "support/temp_folder.h"

namespace dvk::test {

enum class DemoScene { TiltTurn, StulpPair, Arch };

class FurnDemo {
public:
    FurnDemo() {
        CopyDemoCatalog(folder_.Path());
        catalog_ = Catalog::Open(folder_.Path());
        keys_ = std::make_unique<KeyStore>(folder_.Path() / "config");
        ctx = std::make_unique<AppContext>(prompt, clock_, *keys_);
        ctx->setup = std::make_unique<TdvkSetup>(ctx->paths, *keys_, prompt);
        ctx->workspace = std::make_unique<Workspace>(*catalog_, prompt, clock_);
        order = std::make_unique<TdvkOrder>(prompt, clock_);
        order->Currencies = {{1, 1.0f}, {2, 98.45f}, {3, 91.2f}};
        order->CurCurrency = 1;
        order->Material = 1;
        order->OuterProfColor = order->InnerProfColor = "WHT";
    }

    TdvkConstruction& Add(DemoScene scene) {
        TdvkConstruction& pos = order->Add();
        pos.PosNo = std::to_string(order->Count());
        pos.Number = 1;
        switch (scene) {
            case DemoScene::TiltTurn:
                pos.Name = "Окно поворотно-откидное";
                pos.BuildContour({.Width = 700, .Height = 1400}, 202);
                Choose(*pos.Flugel1, "LQ-DK-L");
                break;
            case DemoScene::StulpPair:
                pos.Name = "Окно штульповое";
                pos.BuildContour({.Width = 1200,
                                  .Height = 1600,
                                  .Kind = ShapeKind::TwoLeftMain,
                                  .HX = 600,
                                  .HY = 600},
                                 202);
                Choose(*pos.Flugel1, "LQ-SM-L");
                Choose(*pos.Flugel2, "LQ-SP-D-R");
                pos.Flugel2->FurnComp->HandleComplect.clear();
                break;
            case DemoScene::Arch:
                pos.Name = "Окно арочное";
                pos.BuildContour({.Width = 1000,
                                  .Height = 1500,
                                  .Kind = ShapeKind::Arch,
                                  .HX = 300,
                                  .R1 = 566.7f,
                                  .R2 = 566.7f},
                                 202);
                Choose(*pos.Flugel1, "LQ-DKA-L");
                break;
        }
        pos.FurnSys = "1201";
        pos.ProfSys = "PVC13";
        pos.Color = "WHT";
        pos.FalzType = 101;
        pos.FlugelType = 402;
        pos.StulpType = 301;
        pos.ProfWidth = 70;
        pos.ProfThickness = 68;
        return pos;
    }

    RecordingPrompt prompt;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<TdvkOrder> order;

private:
    static void Choose(TdvkFlugel& sash, const std::string& main) {
        sash.FurnComp = std::make_unique<TdvkFurnComp>(&sash);
        TdvkFurnComp& c = *sash.FurnComp;
        c.FurnSys = "1201";
        c.ProfSys = "PVC13";
        c.Color = "WHT";
        c.MainComplect = main;
        c.HandleComplect = "LQ-HW";
        c.HingeComplect = "LQ-HG-100";
        c.Properties = {"0=12", "0=21", "0=32", "1=41"};
    }

    TempFolder folder_;
    std::unique_ptr<Catalog> catalog_;
    std::unique_ptr<KeyStore> keys_;
    FixedClock clock_{DateTime{45000}};
};

}  // namespace dvk::test
