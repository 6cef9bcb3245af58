// The shipped demo orders and selection against the shipped demo catalog: every file loads
// without a question, and every position takes its stored fittings choice again (as
// `dorvani-cli expand` does) without a message, at a price, with the items it was saved with.
// A difference means the catalog or the engine changed under the demo files: regenerate them
// with tools/make_demo_orders when the change is meant.
#include "documents/demo_data.h"

#include <gtest/gtest.h>

#include <sstream>

#include "catalog/workspace.h"
#include "documents/order.h"
#include "documents/pricing.h"
#include "documents/selection.h"
#include "engine/complect_assign.h"
#include "support/recording_prompt.h"

namespace dvk::test {
namespace {

// A sash's items and rows as comparable lines.
std::vector<std::string> Describe(const TdvkFlugel& sash) {
    std::vector<std::string> lines;
    if (sash.FurnComp)
        for (const auto& it : sash.FurnComp->Items) {
            std::ostringstream s;
            s << it->ID << " x" << it->Count << " s" << it->SideNo << " L" << it->Length << " ["
              << it->ParentComplect << "] '" << it->Comment << "'";
            lines.push_back(s.str());
        }
    for (const auto& r : sash.MatList) {
        std::ostringstream s;
        s << "row " << r->ID << " q" << r->Quantity << " " << r->Price.ToString() << " "
          << r->Amount.ToString();
        lines.push_back(s.str());
    }
    return lines;
}

std::string Events(const RecordingPrompt& prompt) {
    std::string all;
    for (const auto& e : prompt.events) all += e.text + "\n";
    return all;
}

class DemoDataTest : public ::testing::Test {
protected:
    RecordingPrompt prompt;
    FixedClock clock{MakeDate(2025, 4, 1)};
    Workspace ws{DemoCatalog(), prompt, clock};
};

TEST_F(DemoDataTest, EveryOrderExpandsAgainAsStored) {
    const auto files = DemoFiles(".dfo370");
    ASSERT_GE(files.size(), 3u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        TdvkOrder order(ws);
        bool needConvert = true;
        ASSERT_TRUE(order.LoadFromFile(file, needConvert)) << Events(prompt);
        EXPECT_FALSE(needConvert);
        ASSERT_TRUE(prompt.Silent()) << Events(prompt);
        ASSERT_GT(order.Count(), 0);

        SetPricingContext(ws, order);
        WorkspacePrices prices(ws);
        const ProfileColors colors{order.OuterProfColor, order.InnerProfColor};
        for (int i = 0; i < order.Count(); ++i) {
            TdvkConstruction& pos = order.Items(i);
            SCOPED_TRACE("позиция " + pos.PosNo);
            const auto stored1 = Describe(*pos.Flugel1), stored2 = Describe(*pos.Flugel2);
            const Money storedPrice = pos.Price;
            try {
                SetComplectRestoring(ws, pos, StoredChoice(pos), StoredSet(*pos.Flugel1),
                                     StoredSet(*pos.Flugel2), colors, prices);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            EXPECT_TRUE(prompt.Silent()) << Events(prompt);
            EXPECT_FALSE(pos.Price.IsZero());
            EXPECT_EQ(pos.Price.ToString(), storedPrice.ToString());
            EXPECT_EQ(Describe(*pos.Flugel1), stored1);
            EXPECT_EQ(Describe(*pos.Flugel2), stored2);
        }
        ClearPricingContext(ws);
    }
}

// The selection names its orders relative to its own folder and finds every position in them,
// with the size and pieces the selection shows.
TEST_F(DemoDataTest, SelectionFindsEveryPositionOfItsOrders) {
    const auto files = DemoFiles(".dfs370");
    ASSERT_EQ(files.size(), 1u);
    TdvkOrderSelection selection(prompt, clock, OrdersDirBeside(files[0]));
    ASSERT_TRUE(selection.LoadFromFile(files[0])) << Events(prompt);
    ASSERT_GT(selection.Count(), 0);
    for (int i = 0; i < selection.Count(); ++i) {
        const TdvkOrderSelectionItem& item = selection.Items(i);
        SCOPED_TRACE(item.OrderNo + " " + item.PosNo);
        const LoadedPosition loaded = selection.LoadPosition(item);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded.Order->OrderNo, item.OrderNo);
        EXPECT_EQ(loaded.Position->Name, item.Name);
        EXPECT_EQ(loaded.Position->Number, item.Number);
        const SizeMm size = loaded.Position->GetSize();
        EXPECT_EQ(item.Width, static_cast<float>(size.Width));
        EXPECT_EQ(item.Height, static_cast<float>(size.Height));
    }
    EXPECT_TRUE(prompt.Silent()) << Events(prompt);

    SetPricingContext(ws, selection);
    WorkspacePrices prices(ws);
    TdvkMatList rows;
    selection.CollectMaterials(&rows, prices);
    EXPECT_FALSE(rows.empty());
    EXPECT_FALSE(ListTotal(rows).IsZero());
    ClearPricingContext(ws);
}

}  // namespace
}  // namespace dvk::test
