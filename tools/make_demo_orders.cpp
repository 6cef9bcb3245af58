// make_demo_orders: writes the demo orders of data/demo-orders from the demo catalog, through
// the program's own documents, dialogs' rules and engine, and a selection over two of them.
//
//   make_demo_orders [--catalog DIR] [--out DIR]
//
// Defaults: the source tree's data/demo-catalog and data/demo-orders. The catalog folder is
// only read: its prepared store goes into a scratch folder. The clock is fixed, so that a run
// on an unchanged catalog and engine writes the same bytes again. Any message the program
// would have shown, any expansion or pricing error ends the run with exit code 1.

#include <filesystem>
#include <iostream>
#include <string>

#include "catalog/import/store_builder.h"
#include "catalog/lookup/currency.h"
#include "catalog/paths.h"
#include "catalog/store/database.h"
#include "common/error.h"
#include "common/file_names.h"
#include "demo_order_builder.h"
#include "documents/selection.h"
#include "support/temp_folder.h"

namespace dvk::demo {
namespace {

namespace fs = std::filesystem;

// The moment every demo document says it was made (a function: the date helpers may not be
// ready while globals are initialised).
DateTime MadeAt() { return MakeDateTime(2025, 3, 31, 10, 30, 0); }

struct Requisites {
    const char* OrderNo;
    const char* AltOrderNo;
    const char* Customer;
    const char* ObjectName;
    const char* Address;
    const char* Phones;
    const char* Remark;
    DateTime RegDate;
    std::vector<std::string> Notes;
};

// The order properties dialog confirmed with these requisites and defaults; rates as the
// catalog has them today, VAT 20 added to the total.
void FillOrder(Catalog& catalog, TdvkOrder& order, const Requisites& r, int32_t currency) {
    order.OrderNo = r.OrderNo;
    order.AltOrderNo = r.AltOrderNo;
    order.Customer = r.Customer;
    order.ObjectName = r.ObjectName;
    order.Address = r.Address;
    order.Phones = r.Phones;
    order.Remark = r.Remark;
    order.RegDate = r.RegDate;
    order.RegDateSet = true;
    order.Notes = r.Notes;
    order.NDSTax = 20;
    order.TotalNDS = true;
    order.ShowIncludingNDS = true;
    LoadRates(catalog, order.Currencies);
    order.CurCurrency = currency;
}

// The order's technical defaults (the "Тех. данные" page).
void SetDefaults(TdvkOrder& order, const char* profSys, const char* profColor, const char* furnSys,
                 const char* furnColor, const char* handle, int32_t falz, int32_t dorn,
                 int32_t stulp, int32_t material) {
    order.ProfSys = profSys;
    order.InnerProfColor = profColor;
    order.OuterProfColor = profColor;
    order.FurnSys = furnSys;
    order.FurnColor = furnColor;
    order.Handle = handle;
    order.FalzType = falz;
    order.DornType = dorn;
    order.StulpType = stulp;
    order.FlugelType = 402;
    order.Material = material;
}

// The fittings dialog's position-wide controls as it opens on a new position of the order.
FittingsChoice ChoiceOf(const TdvkOrder& order, const char* color, float profWidth,
                        float profThickness) {
    return {order.FurnSys,   order.ProfSys,    color,     order.FalzType,
            order.StulpType, order.FlugelType, profWidth, profThickness};
}

ComplectCodes Window(const char* main, const char* handle, const char* hinge) {
    ComplectCodes c;
    c.Main = main;
    c.Handle = handle;
    c.Hinge = hinge;
    return c;
}

ComplectCodes Door(const char* main, const char* handle, const char* lock, const char* closer) {
    ComplectCodes c;
    c.Main = main;
    c.Hinge = "LQ-HG-D";
    c.Handle = handle;
    c.Lock = lock;
    c.Cylinder = "LQ-CY";
    c.Drive = closer;
    return c;
}

// A flat in a block of 1970s: tilt-turn and turn windows in white and bronze, a stulp window
// whose left sash is the main one, on the comfort system with PVC strike plates, in euros.
void MakeFlat(Workspace& ws, RecordingPrompt& prompt, TdvkOrder& order) {
    FillOrder(ws.catalog, order,
              {"1412/25",
               "З-0314",
               "Ковалёва Анна Сергеевна",
               "Квартира, замена окон",
               "г. Нижний Новгород, ул. Садовая, д. 12, кв. 48",
               "+7 (831) 412-37-58",
               "замер 12.03",
               MakeDate(2025, 3, 14),
               {"Монтаж после 24.03.2025, 5 этаж без лифта.",
                "Гостиная: бронзовая фурнитура под цвет ламината."}},
              2);
    SetDefaults(order, "PVC13", "WHT", "1201", "WHT", "LQ-HW", 101, 202, 301, 1);
    DemoOrderBuilder b(ws, prompt, order);

    TdvkConstruction& kitchen =
        b.AddPosition(ProductType::Window, {.Width = 700, .Height = 1400}, 2);
    kitchen.Note = {"Кухня, два одинаковых окна"};
    b.SetFittings(kitchen, ChoiceOf(order, "WHT", 70, 70),
                  {Window("LQ-DK-L", "LQ-HW", "LQ-HG-100"), 202, {12}});

    TdvkConstruction& living = b.AddPosition(ProductType::Window, {.Width = 1300, .Height = 1500});
    living.Note = {"Гостиная: блокиратор, ручка с ключом, подъёмник створки"};
    b.SetFittings(living, ChoiceOf(order, "BRZ", 70, 70),
                  {Window("LQ-DK-R", "LQ-HW", "LQ-HG-100"), 202, {31, 42}, {"LQ-X-ML"}});

    TdvkConstruction& bath = b.AddPosition(ProductType::Window, {.Width = 500, .Height = 800});
    bath.Note = {"Санузел, поворотное окно"};
    FittingsChoice turn = ChoiceOf(order, "WHT", 70, 70);
    turn.FlugelType = 401;
    b.SetFittings(bath, turn, {Window("LQ-D-L", "LQ-HW", "LQ-HG-100"), 201, {}});

    TdvkConstruction& bedroom = b.AddPosition(
        ProductType::Window,
        {.Width = 1400, .Height = 1500, .Kind = ShapeKind::TwoLeftMain, .HX = 700, .HY = 700});
    bedroom.Note = {"Спальня: штульповое окно без импоста, главная створка слева"};
    b.SetFittings(bedroom, ChoiceOf(order, "WHT", 70, 70),
                  {Window("LQ-SM-L", "LQ-HW", "LQ-HG-100"), 202, {}},
                  {Window("LQ-SP-DK-R", "", "LQ-HG-100"), 202, {}});
}

// A wooden country house: arched, trapezoid and triangular windows, a stulp window whose
// right sash is the main one with bolts on the passive sash, and the entrance door with a
// multi-point lock; bronze fittings on wood, in roubles.
void MakeHouse(Workspace& ws, RecordingPrompt& prompt, TdvkOrder& order) {
    FillOrder(ws.catalog, order,
              {"1418/25",
               "З-0318",
               "Белозёров Игорь Павлович",
               "Загородный дом, 2 этаж и вход",
               "Московская обл., Истринский р-н, д. Лопотово, ул. Лесная, д. 7",
               "+7 (916) 208-54-11, Игорь Павлович",
               "дерево",
               MakeDate(2025, 3, 18),
               {"Брус 78 мм, евробрус. Оплата 50 % при заказе.",
                "Входная дверь с доводчиком и ограничителем открывания."}},
              1);
    SetDefaults(order, "WOOD", "BRZ", "1201", "BRZ", "LQ-HW", 103, 202, 303, 3);
    DemoOrderBuilder b(ws, prompt, order);

    const double arch = RadiusFromRise(1200, 300);
    TdvkConstruction& hall = b.AddPosition(ProductType::Window, {.Width = 1200,
                                                                 .Height = 1700,
                                                                 .Kind = ShapeKind::Arch,
                                                                 .HX = 300,
                                                                 .R1 = static_cast<float>(arch),
                                                                 .R2 = static_cast<float>(arch)});
    hall.Note = {"Холл второго этажа, сегментная арка"};
    b.SetFittings(hall, ChoiceOf(order, "BRZ", 78, 78),
                  {Window("LQ-DKA-L", "LQ-HW", "LQ-HG-100"), 202, {}});

    TdvkConstruction& stairs = b.AddPosition(
        ProductType::Window,
        {.Width = 800, .Height = 1400, .Kind = ShapeKind::Arch, .HX = 400, .R1 = 400, .R2 = 400});
    stairs.Note = {"Лестница, полуциркульная арка"};
    FittingsChoice turn = ChoiceOf(order, "BRZ", 78, 78);
    turn.FlugelType = 401;
    b.SetFittings(stairs, turn, {Window("LQ-DA-R", "LQ-HW", "LQ-HG-100"), 202, {}});

    TdvkConstruction& attic = b.AddPosition(
        ProductType::Window,
        {.Width = 1000, .Height = 1500, .Kind = ShapeKind::TrapezoidLeftLower, .HX = 1000});
    attic.Note = {"Мансарда, фронтон слева"};
    b.SetFittings(attic, ChoiceOf(order, "BRZ", 78, 78),
                  {Window("LQ-DKT-L", "LQ-HW", "LQ-HG-100"), 202, {}});

    TdvkConstruction& gable =
        b.AddPosition(ProductType::Window,
                      {.Width = 1000, .Height = 1000, .Kind = ShapeKind::TriangleRightUpright});
    gable.Note = {"Мансарда, фронтон справа"};
    b.SetFittings(gable, turn, {Window("LQ-DD-R", "LQ-HW", "LQ-HG-100"), 202, {}});

    TdvkConstruction& terrace = b.AddPosition(
        ProductType::Window,
        {.Width = 1500, .Height = 1600, .Kind = ShapeKind::TwoRightMain, .HX = 750, .HY = 750});
    terrace.Note = {"Выход на террасу: главная створка справа, пассивная на шпингалетах"};
    SashChoice passive{Window("LQ-SP-B-L", "", "LQ-HG-100"), 202, {}};
    passive.Codes.Latch = "LQ-SH-R";
    b.SetFittings(terrace, ChoiceOf(order, "BRZ", 78, 78), passive,
                  {Window("LQ-SM-R", "LQ-HW", "LQ-HG-100"), 202, {}});

    TdvkConstruction& entrance =
        b.AddPosition(ProductType::DoorWithThreshold, {.Width = 1000, .Height = 2200});
    entrance.Note = {"Входная дверь, открывание внутрь, петли слева"};
    FittingsChoice door = ChoiceOf(order, "BRZ", 78, 78);
    door.FlugelType = 401;
    b.SetFittings(entrance, door, {Door("LQ-TD-L", "LQ-HD-33", "LQ-L-41", "LQ-DC"), 204, {52}});
}

// An office: burglar-resistant windows of the RC system in silver with PVC strike plates of
// the 9 mm groove, an entrance door with a roller-latch lock and closer, a service door
// with a cylinder lock; in euros.
void MakeOffice(Workspace& ws, RecordingPrompt& prompt, TdvkOrder& order) {
    FillOrder(ws.catalog, order,
              {"1431/25",
               "Д-117",
               "ООО «Северный квартал»",
               "Офис продаж, 1 этаж",
               "г. Санкт-Петербург, пр. Энгельса, д. 93, лит. А, пом. 4-Н",
               "+7 (812) 640-21-90, доб. 215 (Смирнов Д. А.)",
               "RC2",
               MakeDate(2025, 3, 31),
               {"Окна первого этажа в противовзломном исполнении RC2.",
                "Счёт на ООО, доставка до объекта."}},
              2);
    SetDefaults(order, "PVC09", "SIL", "1202", "SIL", "LQ-HW-RC", 102, 202, 302, 1);
    DemoOrderBuilder b(ws, prompt, order);

    TdvkConstruction& hall = b.AddPosition(ProductType::Window, {.Width = 900, .Height = 1500}, 6);
    hall.Note = {"Торговый зал, противовзломное исполнение"};
    b.SetFittings(hall, ChoiceOf(order, "SIL", 70, 70),
                  {Window("LQ-DK-L", "LQ-HW-RC", "LQ-HG-130"), 202, {12, 22}});

    FittingsChoice door = ChoiceOf(order, "SIL", 70, 70);
    door.FlugelType = 401;
    TdvkConstruction& entrance =
        b.AddPosition(ProductType::DoorWithThreshold, {.Width = 950, .Height = 2150});
    entrance.Note = {"Вход для посетителей: ручка-скоба, роликовая защёлка, доводчик"};
    b.SetFittings(entrance, door, {Door("LQ-TD-R", "LQ-HD-34", "LQ-L-44", "LQ-DC"), 203, {}});

    TdvkConstruction& service =
        b.AddPosition(ProductType::DoorWithThreshold, {.Width = 800, .Height = 2050});
    service.Note = {"Служебный вход: замок под цилиндр"};
    b.SetFittings(service, door, {Door("LQ-TD-L", "LQ-HD-33", "LQ-L-43", ""), 203, {}});
}

// The selection window after "Добавить заказ..." with both files, in their position order.
void AddOrderFile(TdvkOrderSelection& selection, const TdvkOrder& order, const fs::path& file) {
    for (int i = 0; i < order.Count(); ++i) {
        const TdvkConstruction& pos = order.Items(i);
        TdvkOrderSelectionItem& item = selection.Add();
        const SizeMm size = pos.GetSize();
        item.OrderNo = order.OrderNo;
        item.PosNo = pos.PosNo;
        item.Width = static_cast<float>(size.Width);
        item.Height = static_cast<float>(size.Height);
        item.Number = pos.Number;
        item.Name = pos.Name;
        item.OrderFile = ToStoredPath(selection.OrdersDir(), file.string());
    }
}

fs::path SaveSelection(Catalog& catalog, RecordingPrompt& prompt, const Clock& clock,
                       const fs::path& out, const TdvkOrder& flat, const fs::path& flatFile,
                       const TdvkOrder& house, const fs::path& houseFile) {
    TdvkOrderSelection selection(prompt, clock, out.string());
    selection.SelNo = "25/03";
    selection.SelDate = MakeDate(2025, 3, 31);
    selection.Name = "Закупка фурнитуры Линдквар, конец марта";
    LoadRates(catalog, selection.Currencies);
    selection.CurCurrency = 2;
    selection.NDSTax = 20;
    selection.Notes = {"Заказы 1412/25 и 1418/25 одной поставкой."};
    AddOrderFile(selection, flat, flatFile);
    AddOrderFile(selection, house, houseFile);

    std::string name = selection.SelNo;
    SanitizeFileName(name, '_');
    const fs::path file = out / (name + ".dfs370");
    if (!selection.SaveToFile(file) || !prompt.Silent())
        throw Error("Выборка " + selection.SelNo + " не сохранена");
    return file;
}

int Run(const fs::path& catalogDir, const fs::path& outDir) {
    const fs::path out = fs::absolute(outDir);
    test::TempFolder scratch;  // the catalog's prepared store, gone when the run ends
    auto catalog = std::make_unique<Catalog>(
        Database::Open(catalogDir, NoProgress(), StorePlace{false, scratch.Path()}));
    RecordingPrompt prompt;
    FixedClock clock(MadeAt());
    Workspace ws(*catalog, prompt, clock);
    fs::create_directories(out);

    TdvkOrder flat(ws), house(ws), office(ws);
    MakeFlat(ws, prompt, flat);
    MakeHouse(ws, prompt, house);
    MakeOffice(ws, prompt, office);
    std::vector<fs::path> written;
    for (TdvkOrder* order : {&flat, &house, &office}) {
        DemoOrderBuilder b(ws, prompt, *order);
        written.push_back(b.Save(out));
    }
    written.push_back(
        SaveSelection(*catalog, prompt, clock, out, flat, written[0], house, written[1]));
    for (const fs::path& f : written) std::cout << f.string() << '\n';
    return 0;
}

}  // namespace
}  // namespace dvk::demo

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path catalog = fs::path(DVK_SOURCE_DIR) / "data" / "demo-catalog";
    fs::path out = fs::path(DVK_SOURCE_DIR) / "data" / "demo-orders";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--catalog" || arg == "--out") && i + 1 < argc) {
            (arg == "--catalog" ? catalog : out) = argv[++i];
        } else {
            std::cerr << "Использование: make_demo_orders [--catalog ПАПКА] [--out ПАПКА]\n";
            return 2;
        }
    }
    try {
        return dvk::demo::Run(catalog, out);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
