/*
 * Holds the diner's menu as constant tables and proves during compilation that they agree with the
 * enumerations of OrderManager and Syrup. An order's value is a place among the plain rows, so the
 * order of the rows carries meaning: moving, inserting or removing a plain row changes what a
 * value stands for. The assertions look values up through the same Menu methods the game uses, and
 * a mismatch stops the build.
 */
#include "kitchen/menu.hpp"

#include <array>

#include "art/order_art.hpp"
#include "art/ui_art.hpp"
#include "kitchen/order_manager.hpp"

namespace game {
namespace {

using Kind = Syrup::SyrupType;
using SyrupOrder = OrderManager::SyrupOrder;
using SweetsOrder = OrderManager::SweetsOrder;

using Shape = PieceLook::Shape;
using engine::Color;

// The tools stand in an arc around the plate, from the screen's left to its right (the camera looks along
// -z, so +x is on the left); the special one in the middle, behind the plate.
constexpr std::array<engine::Vec3, 5> kWorktop{{{33.43f, -0.6f, -0.8f},
                                                {33.08f, -0.6f, -1.2f},
                                                {32.58f, -0.6f, -1.25f},
                                                {32.08f, -0.6f, -1.2f},
                                                {31.73f, -0.6f, -0.8f}}};
constexpr Color kWhiteCap = Color::hex(0xF2F2F2);

// Counting plain rows from the top gives the order values: Chocolate 0, Strawberry 1, Maple 2.
// Golden and HotSauce are passed over. Golden shares its kind and served name with Maple, so a
// plate with either one carries "withMapleSyrup".
constexpr std::array<SyrupItem, 5> kSyrups{{
    {"Chocolate", Kind::withChocolateSyrup, "withChocolateSyrup", Color::hex(0x4A2611), kWhiteCap,
     kWorktop[0], [] { return art::SyrupIcon(0); }},
    {"Strawberry", Kind::withStrawberrySyrup, "withStrawberrySyrup", Color::hex(0xD8254A), kWhiteCap,
     kWorktop[1], [] { return art::SyrupIcon(1); }},
    // Golden syrup, unlocked by an advertisement.
    {"Golden", Kind::withMapleSyrup, "withMapleSyrup", Color::hex(0xF2B01E), Color::hex(0x7A3FC2),
     kWorktop[2], [] { return art::SyrupIcon(2); }, true},
    {"Maple", Kind::withMapleSyrup, "withMapleSyrup", Color::hex(0xB5651D), kWhiteCap, kWorktop[3],
     [] { return art::SyrupIcon(2); }},
    {"HotSauce", Kind::HotSauce, "HotSauce", Color::hex(0xC8200E), Color::hex(0x3F9B3A), kWorktop[4],
     [] { return art::SyrupIcon(3); }, false, true},
}};

// The piece lists are named arrays because a ToppingItem holds only a span onto its list; the
// array has to live as long as the menu.
constexpr std::array<PieceLook, 2> kStrawberryPieces{
    {{Shape::Slice, Color::hex(0xE0314B)}, {Shape::Berry, Color::hex(0xC81D3A)}}};
constexpr std::array<PieceLook, 2> kChocolatePieces{
    {{Shape::Chunk, Color::hex(0x3B1E0E)}, {Shape::Chunk, Color::hex(0x6B3B1F)}}};
constexpr std::array<PieceLook, 4> kCandyPieces{{{Shape::Pearl, Color::hex(0xFF5FA2)},
                                                 {Shape::Pearl, Color::hex(0xFFC83D)},
                                                 {Shape::Pearl, Color::hex(0x4FD1C5)},
                                                 {Shape::Pearl, Color::hex(0x9B6BFF)}}};
constexpr std::array<PieceLook, 2> kBlueberryPieces{
    {{Shape::Berry, Color::hex(0x2E3A87)}, {Shape::Berry, Color::hex(0x46519E)}}};
// The third value is the yaw in degrees; the round and chunky pieces above leave it at 0.
constexpr std::array<PieceLook, 5> kSprinklePieces{{{Shape::Sprinkle, Color::hex(0xFFD23D), 60.0f},
                                                    {Shape::Sprinkle, Color::hex(0xFF5FA2), 0.0f},
                                                    {Shape::Sprinkle, Color::hex(0x3DA5FF), 120.0f},
                                                    {Shape::Sprinkle, Color::hex(0x55C46A), 30.0f},
                                                    {Shape::Sprinkle, Color::hex(0xFFFFFF), 150.0f}}};

// The plain rows give Strawberry 0, Chocolate 1, Blueberry 2, Sprinkles 3. Candy is passed over,
// and as it serves the same name as Sprinkles, the served name alone does not tell these two
// shakers apart.
constexpr std::array<ToppingItem, 5> kToppings{{
    {"Strawberry", "withStrawberry", Color::hex(0xF4A7B5), kStrawberryPieces, kWorktop[0],
     [] { return art::ToppingIcon(0); }},
    {"Chocolate", "withChocolate", Color::hex(0xC9A27E), kChocolatePieces, kWorktop[1],
     [] { return art::ToppingIcon(1); }},
    // Rainbow candy pearls, unlocked by an advertisement.
    {"Candy", "withSprinkles", Color::hex(0xB48AE8), kCandyPieces, kWorktop[2], art::Star, true},
    {"Blueberry", "withBlueBerries", Color::hex(0xA9B8F0), kBlueberryPieces, kWorktop[3],
     [] { return art::ToppingIcon(2); }},
    // Sunny yellow with yellow showing through, so it never reads as the strawberries' pink.
    {"Sprinkles", "withSprinkles", Color::hex(0xFFF0A8), kSprinklePieces, kWorktop[4],
     [] { return art::ToppingIcon(3); }},
}};

// Refers to the two tables without copying them, so a changed row shows up here and in each
// assertion below.
constexpr Menu kStandard{kSyrups, kToppings};

// Looks the value up by walking the table. For withMapleSyrup, which is 2, Chocolate and
// Strawberry use up 0 and 1, Golden is skipped and Maple's name comes back.
constexpr std::string_view nameOf(SyrupOrder order) {
    return kStandard.syrupOrderName(static_cast<int>(order));
}
constexpr std::string_view nameOf(SweetsOrder order) {
    return kStandard.toppingOrderName(static_cast<int>(order));
}

// Orders, saves and served plates carry these values and names: the menu must keep them.
static_assert(nameOf(SyrupOrder::withChocolateSyrup) == "withChocolateSyrup");
static_assert(nameOf(SyrupOrder::withStrawberrySyrup) == "withStrawberrySyrup");
static_assert(nameOf(SyrupOrder::withMapleSyrup) == "withMapleSyrup");
// The name checks cannot notice a plain row added at the end; the count does, before a customer
// could order a value that has no enumerator.
static_assert(kStandard.syrupOrderCount() == OrderManager::kSyrupOrderCount);
static_assert(nameOf(SweetsOrder::withStrawberry) == "withStrawberry");
static_assert(nameOf(SweetsOrder::withChocolate) == "withChocolate");
static_assert(nameOf(SweetsOrder::withBlueBerries) == "withBlueBerries");
static_assert(nameOf(SweetsOrder::withSprinkles) == "withSprinkles");
static_assert(kStandard.toppingOrderCount() == OrderManager::kSweetsOrderCount);
// This group looks up by kind, not by order value. HotSauce has a kind but no order value, so its
// name is checked only here.
static_assert(kStandard.syrupTypeName(Kind::withChocolateSyrup) == "withChocolateSyrup");
static_assert(kStandard.syrupTypeName(Kind::withStrawberrySyrup) == "withStrawberrySyrup");
static_assert(kStandard.syrupTypeName(Kind::withMapleSyrup) == "withMapleSyrup");
static_assert(kStandard.syrupTypeName(Kind::HotSauce) == "HotSauce");

// syrupTypeName() answers with the first bottle of a kind, so comparing each row with that answer
// finds a later bottle that serves another name. Maple's row, for example, is compared with the
// name in Golden's.
constexpr bool kindsServeOneName() {
    for (const SyrupItem& item : kSyrups) {
        if (kStandard.syrupTypeName(item.type) != item.orderName) {
            return false;
        }
    }
    return true;
}
static_assert(kindsServeOneName(), "every bottle of a kind serves the kind's name");

}  // namespace

// The menu has static storage, so callers may keep the address, as OrderManager does by default.
const Menu& Menu::standard() {
    return kStandard;
}

}  // namespace game
