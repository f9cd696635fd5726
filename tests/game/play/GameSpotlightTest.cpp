// The tutorial's spotlight on the playing scene: dimming the whole kitchen, the counter's
// customers and the panel, then lighting one object, one seat's customer, the panel or the
// workplace again, and undimming everything when the tip closes.

#include <set>
#include <string>
#include <utility>

#include "GameFixture.h"
#include "engine/ui/CKCFrame.h"
#include "engine/ui/CKCImage.h"

namespace {

// The checks reduce the scene to a set of part names: every part's component tree is searched for
// pictures with the dim tint, and a part with at least one is listed. Each test opens the level,
// calls the scene's dim, highlight and undim methods, and compares that set with kEverythingDimmed
// minus the names expected to be lit. Comparing whole sets catches a part that was lit by mistake
// as well as one that stayed dark. Highlights add up until UndimAll, so the order of calls within
// a test matters.
bool IsDimTint(KColor c) {
    return c.red == DimTint.red && c.green == DimTint.green && c.blue == DimTint.blue;
}

// Counts the pictures in a component's tree and how many of them carry the dim tint.
void CountTints(CKComponent* c, int& images, int& dimmed) {
    // A component that is neither a picture nor a frame adds nothing, and a null child is passed
    // over because dynamic_cast of null gives null.
    if (auto* image = dynamic_cast<CKCImage*>(c)) {
        ++images;
        if (IsDimTint(image->GetColor())) ++dimmed;
    }
    if (auto* frame = dynamic_cast<CKCFrame*>(c)) {
        const ComponentList& children = frame->GetChildren();
        // Children are visited depth first with the same two counters, so the totals cover every
        // nested frame.
        for (std::size_t i = 0; i < children.Size(); ++i)
            CountTints(children.At(i), images, dimmed);
    }
}

// Takes a reference, so a caller holding a pointer must rule out null first, as DimmedParts does.
int DimmedImages(CKComponent& c) {
    int images = 0, dimmed = 0;
    CountTints(&c, images, dimmed);
    return dimmed;
}

// The kitchen's parts by name, as the spotlight speaks of them.
struct Part {
    // The key that DimmedParts reports, so it must match the spelling in kEverythingDimmed and in
    // the lists given to Without.
    std::string name;
    // Points into the scene, which keeps ownership; the parts are gathered afresh on each
    // DimmedParts call.
    CKComponent* component;
};

// The parameter picks the screen layout and goes to OpenLevel as its second argument, so every
// test here runs once per layout.
class GameSpotlightTest : public GameTest, public ::testing::WithParamInterface<bool> {
  protected:
    void Open() {
        ASSERT_NO_FATAL_FAILURE(OpenLevel(59, GetParam()));
        // Runs one frame past kFadeInFrames, so the tints are read after the opening fade and not
        // during it.
        Run(kFadeInFrames + 1);
    }

    // Every object the scene builds, with its kind's name.
    std::vector<Part> Objects() {
        std::vector<Part> parts;
        const std::pair<int, const char*> kinds[] = {{ObjectLeftPlate, "left plate"},
                                                     {ObjectRightPlate, "right plate"},
                                                     {ObjectRingForm, "ring form"},
                                                     {ObjectStarForm, "star form"},
                                                     {ObjectWaveForm, "wave form"},
                                                     {ObjectChocolateMachine, "chocolate"},
                                                     {ObjectJamMachine, "jam"},
                                                     {ObjectMilkMachine, "milk"},
                                                     {ObjectWaterBottle, "water"},
                                                     {ObjectColaBottle, "cola"},
                                                     {ObjectChampagneBottle, "champagne"},
                                                     {ObjectGlasses, "glasses"},
                                                     {ObjectRingStock, "ring stock"},
                                                     {ObjectStarStock, "star stock"},
                                                     {ObjectWaveStock, "wave stock"},
                                                     {ObjectNeonLogo, "neon logo"},
                                                     {ObjectBird, "bird"},
                                                     {ObjectAromaLamp, "aroma lamp"},
                                                     {ObjectLightingSpell, "spell list"},
                                                     {ObjectDragon, "dragon"},
                                                     {ObjectCherry, "additions"}};
        for (const auto& [kind, name] : kinds)
            parts.push_back({name, scene->ObjectOf(kind)});
        return parts;
    }

    // Each customer figure by its kind's name.
    std::vector<Part> Figures() {
        std::vector<Part> parts;
        const std::pair<int, const char*> kinds[] = {
            {CustomerStudent, "student"},   {CustomerNeila, "neila"},     {CustomerMage, "mage"},
            {CustomerGhost, "ghost"},       {CustomerTwins, "twins"},     {CustomerWitch, "witch"},
            {CustomerWerewolf, "werewolf"}, {CustomerElfGirl, "elf girl"}};
        for (const auto& [kind, name] : kinds)
            parts.push_back({name, scene->FigureOf(kind)});
        return parts;
    }

    // The names of the parts that carry the dim tint somewhere.
    std::set<std::string> DimmedParts() {
        std::set<std::string> dimmed;
        std::vector<Part> parts = Objects();
        for (Part& p : Figures())
            parts.push_back(p);
        parts.push_back({"panel", &scene->Panel()});
        parts.push_back({"tip", &scene->Tip()});
        parts.push_back({"cursor", &scene->Cursor()});
        parts.push_back({"back", &scene->Scenery().Back()});
        parts.push_back({"workplace", &scene->WorkplacePicture()});
        parts.push_back({"workplace wall", &scene->WorkplaceWallPicture()});
        for (Part& p : parts) {
            // A missing component fails the test under its name, and the check below keeps it from
            // being dereferenced, so the other parts are still examined.
            EXPECT_NE(p.component, nullptr) << p.name;
            // One dimmed picture is enough to list the part, so a part counts as lit when none of
            // its pictures has the tint.
            if (p.component != nullptr && DimmedImages(*p.component) > 0) dimmed.insert(p.name);
        }
        return dimmed;
    }

    // A customer at a seat, as the model puts one there.
    void Seat(int seat, std::int32_t customer) {
        // The seat is reset first so that nothing of an earlier order remains, then gets a waiting
        // customer with a one-layer cake.
        LevelModel::Seats[seat] = SeatOrder{};
        LevelModel::Seats[seat].customer = customer;
        LevelModel::Seats[seat].cake = Dish{};
        LevelModel::Seats[seat].cake.type = DishCake;
        LevelModel::Seats[seat].cake.layerCount = 1;
        LevelModel::Seats[seat].state = SeatWaiting;
        // The model alone has changed so far; one frame lets the scene put the figure at the seat,
        // which the next check confirms before a test relies on it.
        Run(1);
        ASSERT_EQ(scene->SeatFigure(seat), scene->FigureOf(customer));
    }
};

// The 27 names expected after DimAll, out of the 35 parts that DimmedParts examines. The eight
// left out are the two plates, the neon logo, the bird, the aroma lamp, the spell list, the tip
// and the cursor. A new part that dims must be added both here and to the lists the fixture
// builds.
const std::set<std::string> kEverythingDimmed = {
    "ring form", "star form", "wave form", "chocolate",  "jam",        "milk",          "water",
    "cola",      "champagne", "glasses",   "ring stock", "star stock", "wave stock",    "dragon",
    "additions", "student",   "neila",     "mage",       "ghost",      "twins",         "witch",
    "werewolf",  "elf girl",  "panel",     "back",       "workplace",  "workplace wall"};

// The set comes in by value, so the shared constant is not changed. Erasing a name that is not in
// it does nothing: an empty list returns the full set, and so does a misspelt name.
std::set<std::string> Without(std::set<std::string> all, std::initializer_list<const char*> lit) {
    for (const char* name : lit)
        all.erase(name);
    return all;
}

TEST_P(GameSpotlightTest, DimAllCoversTheKitchenTheCustomersAndThePanelAndUndimAllLiftsIt) {
    Open();
    // Nothing may be dimmed beforehand, or the sets below would not show what DimAll did.
    EXPECT_TRUE(DimmedParts().empty());
    scene->DimAll();
    // The assembly plates, the spell list, the decorations, the tip and the cursor stay lit.
    EXPECT_EQ(DimmedParts(), kEverythingDimmed);
    // Checked by itself because DimmedParts looks at the scenery's back picture but not at its
    // spheres.
    EXPECT_TRUE(IsDimTint(scene->Scenery().Sphere(2).GetColor()));
    // Lighting a form also shows the cookboard picture, which gives UndimAll something to hide;
    // without this step the last check could pass on a picture that was never shown.
    scene->HighlightObject(ObjectRingForm);
    scene->UndimAll();
    EXPECT_TRUE(DimmedParts().empty());
    EXPECT_FALSE(scene->CookboardPicture().IsVisible());
}

TEST_P(GameSpotlightTest, HighlightObjectLightsTheObjectOfTheKindAlone) {
    Open();
    struct Case {
        std::int32_t kind;
        // Names to take out of kEverythingDimmed; the arrays behind these lists live as long as
        // the table itself.
        std::initializer_list<const char*> lit;
        bool cookboard;
    };
    // An empty list means the call must change nothing in the dimmed set. That holds for parts
    // DimAll leaves lit, for the sparkling spell, which has no part in the lists, and for the
    // kinds -1 and kObjectKindCount. The three forms are the rows that also show the cookboard.
    const Case cases[] = {
        {ObjectLeftPlate, {}, false},
        {ObjectRightPlate, {}, false},
        {ObjectRingForm, {"ring form"}, true},
        {ObjectStarForm, {"star form"}, true},
        {ObjectWaveForm, {"wave form"}, true},
        {ObjectChocolateMachine, {"chocolate"}, false},
        {ObjectJamMachine, {"jam"}, false},
        {ObjectMilkMachine, {"milk"}, false},
        {ObjectWaterBottle, {"water"}, false},
        {ObjectColaBottle, {"cola"}, false},
        {ObjectChampagneBottle, {"champagne"}, false},
        {ObjectGlasses, {"glasses"}, false},
        {ObjectRingStock, {"ring stock"}, false},
        {ObjectStarStock, {"star stock"}, false},
        {ObjectWaveStock, {"wave stock"}, false},
        {ObjectNeonLogo, {}, false},
        {ObjectBird, {}, false},
        {ObjectAromaLamp, {}, false},
        {ObjectLightingSpell, {}, false},
        {ObjectSparklingSpell, {}, false},
        {ObjectDragon, {"dragon"}, false},
        {-1, {}, false},
        {kObjectKindCount, {}, false},
    };
    for (const Case& c : cases) {
        // Every row starts from a fully dimmed kitchen and is undone at its end; otherwise the
        // parts lit by earlier rows would be missing from the set.
        scene->DimAll();
        scene->HighlightObject(c.kind);
        EXPECT_EQ(DimmedParts(), Without(kEverythingDimmed, c.lit)) << "kind " << c.kind;
        EXPECT_EQ(scene->CookboardPicture().IsVisible(), c.cookboard) << "kind " << c.kind;
        scene->UndimAll();
    }
    // An addition lights its own item on the shelf, the others stay dimmed.
    for (int item = 0; item < kAdditionKindCount; ++item) {
        scene->DimAll();
        scene->HighlightObject(ObjectCherry + item);
        // The items are compared one by one because DimmedParts has a single "additions" entry,
        // which cannot tell which of them is lit.
        for (int other = 0; other < kAdditionKindCount; ++other)
            EXPECT_EQ(IsDimTint(scene->Additions().ItemImage(other).GetColor()), other != item)
                << "item " << item << " other " << other;
        scene->UndimAll();
    }
    // The plates are never dimmed, yet lighting them undims a plate that was.
    CCObject* left = scene->ObjectOf(ObjectLeftPlate);
    // DimAll passes the plates over, so this one is dimmed directly; the check that follows proves
    // it is dark before the highlight is tried.
    static_cast<CCOAssemblyPlate*>(left)->Dim();
    EXPECT_GT(DimmedImages(*left), 0);
    scene->HighlightObject(ObjectLeftPlate);
    EXPECT_EQ(DimmedImages(*left), 0);
}

TEST_P(GameSpotlightTest, HighlightCustomerLightsTheFigureAtThatSeatOnly) {
    Open();
    // Two different customers sit at seats 0 and 2, and seat 1 stays empty for the check further
    // down.
    Seat(0, CustomerMage);
    Seat(2, CustomerWitch);
    scene->DimAll();
    scene->HighlightCustomer(2);
    EXPECT_EQ(DimmedParts(), Without(kEverythingDimmed, {"witch"}));
    // The second highlight adds to the first: the witch stays lit when the mage is lit too.
    scene->HighlightCustomer(0);
    EXPECT_EQ(DimmedParts(), Without(kEverythingDimmed, {"witch", "mage"}));
    // An empty seat and seats that do not exist light nobody.
    for (int seat : {1, -1, 3})
        scene->HighlightCustomer(seat);
    EXPECT_EQ(DimmedParts(), Without(kEverythingDimmed, {"witch", "mage"}));
    scene->UndimAll();
    EXPECT_TRUE(DimmedParts().empty());
}

TEST_P(GameSpotlightTest, HighlightPanelAndWorkplaceLightThemAlone) {
    Open();
    scene->DimAll();
    scene->HighlightPanel();
    EXPECT_EQ(DimmedParts(), Without(kEverythingDimmed, {"panel"}));
    // The panel lit before stays lit, so three names are taken out of the set after this call.
    scene->HighlightWorkplace();
    EXPECT_EQ(DimmedParts(), Without(kEverythingDimmed, {"panel", "workplace", "workplace wall"}));
    // The workplace and its wall are lit apart from the scenery, whose back picture must stay
    // dark.
    EXPECT_TRUE(IsDimTint(scene->Scenery().Back().GetColor()));
    scene->UndimAll();
    EXPECT_TRUE(DimmedParts().empty());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, GameSpotlightTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Wide" : "Narrow";
                         });

}  // namespace
