/*
 * Builds the diner shop: the rooms and furnishings in 3D, and the canvas that sells them. A
 * catalogue pairs the shop's tuning entries with an icon and a model function by position. Its
 * entry list is then used twice, once for the hidden models and once for the buttons, so both come
 * out in the same order. Model functions draw through a Modeller, which puts shapes under one root
 * and shares materials by colour. BuildDinerShop stores the results in a ShopManager, which the
 * button listeners reach through Refs. PlaceDinerForCamera moves the finished diner as a whole, so
 * the models can all be laid out in one fixed space.
 */
#include "scenes/diner_shop.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/shop_art.hpp"
#include "art/ui_art.hpp"
#include "platform/render/image.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/painter.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/canvas_group.hpp"
#include "scenes/rows_above_banner.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/screen_layout.hpp"
#include "shop/shop_tuning.hpp"

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using kit::Box;

// The room, in the diner's own space: floor at y 0, back wall face at z kBackWallZ, side walls at x
// ±kHalfWidth.
constexpr float kBackWallZ = -6.2f;
// The room is 6 wide, from x -3 to 3. Walls, wainscots, windows and floor sizes derive from this,
// while furniture uses plain numbers that have to stay inside it.
constexpr float kHalfWidth = 3.0f;
constexpr float kWallHeight = 3.4f;
// Far enough out that a decoration 0.04 deep spans 0.02 to 0.06 in front of the wall and does not
// share its plane.
constexpr float kWallDecorZ = kBackWallZ + 0.04f;
// Wall decorations hang between the lamps as the store's camera sees them, below the top bar.
constexpr float kWallDecorY = 1.85f;
// Where the three tables of a set stand.
constexpr std::array<Vec3, 3> kTableSpots{{{-1.0f, 0.0f, -3.4f}, {1.0f, 0.0f, -3.4f}, {0.0f, 0.0f, -4.8f}}};

const Color kInk = Color::hex(0x3A2E2A);
const Color kCream = Color::hex(0xFFF8EC);
const Color kChrome = Color::hex(0xC9CED6);
const Color kGold = Color::hex(0xC98A0B);
const Color kGood = Color::hex(0x2FA84F);

// Shapes of one model under its root, with one material per colour.
class Modeller {
public:
    // Both are kept by reference, so a Modeller must not outlive them; group makes one for the
    // length of a single build call.
    Modeller(engine::Scene& scene, engine::Transform& root) : scene_(scene), root_(root) {}

    // For models that need more than a plain colour, such as checkerFloor, which places its own
    // textured surface under the root.
    engine::Transform& root() const { return root_; }

    // Boxes and cylinders are built at their size, with softly rounded edges, and split finely enough
    // for the light and the shadows to fall across them.
    engine::GameObject& box(const char* name, Vec3 at, Vec3 size, Color color, Vec3 rotation = Vec3(0.0f)) {
        return kit::Block(scene_, name, &root_, material(color), {at, size, rotation}, edgeOf(size), 0.12f);
    }
    // The side of a wall that faces into the room: towards +z, turned by `rotation`.
    engine::GameObject& panel(const char* name, Vec3 at, Vec2 size, Color color, Vec3 rotation = Vec3(0.0f)) {
        return kit::Panel(scene_, name, &root_, material(color), {at, Vec3(size, 1.0f), rotation}, 0.15f);
    }
    // A floor's upper face, size.x wide and size.y deep.
    engine::GameObject& floor(const char* name, Vec3 at, Vec2 size, Color color) {
        return kit::Floor(scene_, name, &root_, material(color), {at, Vec3(size.x, 1.0f, size.y)}, 0.2f);
    }
    // Radius size.x / 2, height size.y.
    engine::GameObject& cylinder(const char* name, Vec3 at, Vec3 size, Color color,
                                 Vec3 rotation = Vec3(0.0f)) {
        return kit::Round(scene_, name, &root_, material(color), {at, size, rotation}, edgeOf(size));
    }
    engine::GameObject& sphere(const char* name, Vec3 at, Vec3 size, Color color) {
        return shape(name, kit::SphereMesh(), at, size, color, Vec3(0.0f));
    }
    engine::GameObject& torus(const char* name, Vec3 at, Vec3 size, Color color, Vec3 rotation = Vec3(0.0f)) {
        return shape(name, kit::TorusMesh(), at, size, color, rotation);
    }
    // A shape that gives off its own light.
    engine::GameObject& glow(const char* name, std::shared_ptr<const engine::Mesh> mesh, Vec3 at, Vec3 size,
                             Color color, Vec3 rotation = Vec3(0.0f)) {
        // Made afresh instead of taken from material(), because the emission is changed: on a
        // shared material, every plain shape of that colour in the model would glow too. The
        // emission is 80 percent of the colour.
        auto material = kit::Flat(name, color);
        material->emission = engine::lerp(Color::black, color, 0.8f);
        return kit::Shape(scene_, name, &root_, std::move(mesh), std::move(material), {at, size, rotation});
    }

private:
    engine::GameObject& shape(const char* name, std::shared_ptr<const engine::Mesh> mesh, Vec3 at, Vec3 size,
                              Color color, Vec3 rotation) {
        return kit::Shape(scene_, name, &root_, std::move(mesh), material(color), {at, size, rotation});
    }

    // A fifth of the thinnest side, capped at 0.03. A flag 0.02 thick gets 0.004, and a crate of
    // 0.6 would get 0.12 but is held to 0.03. The cap takes over from a thinnest side of 0.15, and
    // the edge always stays well under half the thickness.
    static float edgeOf(Vec3 size) { return std::min(0.03f, 0.2f * std::min({size.x, size.y, size.z})); }

    // Gives one material per 8-bit colour within this model. Colours that round to the same four
    // bytes share the material made first, so changing a returned material changes all shapes that
    // use it.
    std::shared_ptr<engine::Material> material(Color color) {
        const engine::Rgba8 c = color.toRgba8();
        // Packs the channels as red, green, blue, alpha from the top byte down: an opaque 0xD9383A
        // becomes 0xD9383AFF. Alpha is part of the key, so a see-through colour does not share
        // with its solid twin.
        const std::uint32_t key =
            (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
        // Indexing adds an empty pointer for a new colour and returns a reference to that slot, so
        // filling it below also stores it.
        auto& shared = materials_[key];
        if (!shared) {
            shared = kit::Flat(root_.gameObject().name(), color);
        }
        return shared;
    }

    engine::Scene& scene_;
    engine::Transform& root_;
    std::map<std::uint32_t, std::shared_ptr<engine::Material>> materials_;
};

// How a catalogue item looks: its picture on the button and its model in the diner.
struct ItemArt {
    // A function rather than a finished sprite, so the picture is drawn when itemButton asks for
    // it.
    std::function<engine::UiSprite()> icon;
    std::function<void(Modeller&)> model;
};

// A catalogue item as the scene sets it up: its tuning and its art.
struct Entry {
    // Names the button's object, begins the name of the model's root and becomes the ShopItem's
    // name. The text on the button comes from label.
    const char* name;
    const char* label;
    std::int32_t price;
    std::function<engine::UiSprite()> icon;
    std::function<void(Modeller&)> model;
};

// Each item of a catalogue with its art, given in the catalogue's order (one piece of art per item).
template <std::size_t N>
std::vector<Entry> catalogue(const std::array<ShopTuning::Item, N>& items,
                             const std::array<ItemArt, N>& art) {
    // N comes from the tuning array. Listing more art than items does not compile, but listing
    // less leaves empty functions at the end, which throw when called, so a new tuning item needs
    // its art added at the same place.
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < N; ++i) {
        entries.push_back({items[i].name, items[i].label, items[i].price, art[i].icon, art[i].model});
    }
    return entries;
}

// --- The rooms ---------------------------------------------------------------------------------------

void walls(Modeller& m, Color upper, Color lower, Color stripe) {
    // The side walls are 9 deep from the back wall, z -6.2 to 2.8, with their middle at -1.7. The
    // floor covers the same stretch.
    const float depth = 9.0f;
    const float middleZ = kBackWallZ + depth * 0.5f;
    // The extra 0.4 carries the wall 0.2 past each side, so no gap shows at the corners.
    m.panel("BackWall", {0.0f, kWallHeight * 0.5f, kBackWallZ}, {kHalfWidth * 2 + 0.4f, kWallHeight}, upper);
    m.box("BackWainscot", {0.0f, 0.5f, kBackWallZ + 0.01f}, {kHalfWidth * 2, 1.0f, 0.04f}, lower);
    // Layers step into the room so they do not share a plane: the wainscot's face is 0.03 from the
    // wall and the stripe's 0.055. The stripe runs from y 0.97 to 1.07 and covers the wainscot's
    // top edge at 1.
    m.box("BackStripe", {0.0f, 1.02f, kBackWallZ + 0.03f}, {kHalfWidth * 2, 0.1f, 0.05f}, stripe);
    for (float side : {-1.0f, 1.0f}) {
        // On the right side x is 3.1, and taking 0.1 off again puts the panel exactly at 3. Its
        // turn of -90 degrees points the face towards -x, into the room. Wainscot and stripe sit
        // further in, at 2.98 and 2.97.
        const float x = side * (kHalfWidth + 0.1f);
        // The inner face; the sun comes in over the wall.
        m.panel("SideWall", {x - side * 0.1f, kWallHeight * 0.5f, middleZ}, {depth, kWallHeight}, upper,
                {0.0f, -side * 90.0f, 0.0f})
            .getComponent<engine::MeshRenderer>()
            ->setCastsShadows(false);
        m.box("SideWainscot", {x - side * 0.12f, 0.5f, middleZ}, {0.04f, 1.0f, depth}, lower);
        m.box("SideStripe", {x - side * 0.13f, 1.02f, middleZ}, {0.05f, 0.1f, depth}, stripe);
    }
}

void cleanRoom(Modeller& m) {
    walls(m, Color::hex(0xFBE7C6), Color::hex(0x4FB8B0), Color::hex(0xD9383A));
    // Bunting along the top of the back wall.
    const std::array<Color, 3> flags{Color::hex(0xE8484A), Color::hex(0xF7C325), Color::hex(0x2FA8A0)};
    // The flags run from x -2.85 to 2.85 in steps of 0.3, going through the three colours in turn.
    // Turned by 45 degrees, a square of 0.14 reaches about 0.1 above its middle, so its upper
    // corner meets the line at 2.38.
    for (int i = 0; i < 20; ++i) {
        m.box("Flag", {-2.85f + i * 0.3f, 2.28f, kWallDecorZ}, {0.14f, 0.14f, 0.02f}, flags[i % flags.size()],
              {0.0f, 0.0f, 45.0f});
    }
    m.box("FlagLine", {0.0f, 2.38f, kWallDecorZ - 0.005f}, {kHalfWidth * 2, 0.012f, 0.01f}, kInk);
    // A window on each side wall lets the street light in.
    for (float side : {-1.0f, 1.0f}) {
        // The frame is a solid box, not an opening, so the pane has to stand in front of it: the
        // frame's inner face is at 2.95 and the pane's at 2.94. If the two were level, they would
        // share a plane.
        const float x = side * (kHalfWidth - 0.03f);
        m.box("WindowFrame", {x, 1.9f, -2.6f}, {0.04f, 1.1f, 1.7f}, Color::white);
        m.box("Window", {x - side * 0.01f, 1.9f, -2.6f}, {0.04f, 0.95f, 1.55f}, Color::hex(0xA8DDF2));
    }
}

void messyRoom(Modeller& m) {
    const Color grime = Color::hex(0x5F5647);
    walls(m, Color::hex(0xA89E8A), Color::hex(0x6F7A6E), Color::hex(0x7D5B4E));
    // Damp stains and a crack on the back wall, boarded-up windows at the sides.
    m.sphere("Stain", {1.3f, 1.8f, kWallDecorZ}, {0.9f, 0.6f, 0.02f}, grime);
    m.sphere("Stain", {-1.7f, 1.4f, kWallDecorZ}, {0.7f, 0.9f, 0.02f}, grime);
    m.box("Crack", {-0.2f, 2.0f, kWallDecorZ}, {0.6f, 0.04f, 0.02f}, Color::hex(0x3B342B),
          {0.0f, 0.0f, 35.0f});
    m.box("Crack", {0.15f, 1.78f, kWallDecorZ}, {0.4f, 0.04f, 0.02f}, Color::hex(0x3B342B),
          {0.0f, 0.0f, -20.0f});
    for (float side : {-1.0f, 1.0f}) {
        // The boards lie against a side wall, whose plane is y and z, so they tilt about x. The
        // opposite signs, 12 and -8 degrees, keep the pair from looking parallel.
        const float x = side * (kHalfWidth - 0.03f);
        m.box("Board", {x, 2.0f, -2.6f}, {0.05f, 0.2f, 1.7f}, Color::hex(0x8A6A48), {12.0f, 0.0f, 0.0f});
        m.box("Board", {x, 1.6f, -2.6f}, {0.05f, 0.2f, 1.7f}, Color::hex(0x7A5C3E), {-8.0f, 0.0f, 0.0f});
    }
    // Boxes piled in the corners, a mop bucket, litter and floor stains.
    const Color cardboard = Color::hex(0xB88A58);
    // The lower box fills y 0 to 0.6. The one on top, 0.45 high around 0.82, starts at 0.595 and
    // sinks in slightly, so no gap shows between them.
    m.box("Box", {2.3f, 0.3f, -5.7f}, {0.6f, 0.6f, 0.6f}, cardboard, {0.0f, 12.0f, 0.0f});
    m.box("Box", {2.25f, 0.82f, -5.75f}, {0.45f, 0.45f, 0.45f}, Color::hex(0xA67A4C), {0.0f, -20.0f, 0.0f});
    m.box("Box", {-2.3f, 0.25f, -5.6f}, {0.7f, 0.5f, 0.5f}, cardboard, {0.0f, -8.0f, 0.0f});
    m.cylinder("Bucket", {-2.2f, 0.22f, -3.8f}, {0.4f, 0.44f, 0.4f}, Color::hex(0x7F8A96));
    m.box("Mop", {-2.1f, 0.8f, -3.7f}, {0.04f, 1.5f, 0.04f}, Color::hex(0x8A6A48), {0.0f, 0.0f, 14.0f});
    const std::array<Vec3, 6> litter{{{0.4f, 0.05f, -3.6f},
                                      {-0.5f, 0.05f, -4.9f},
                                      {1.6f, 0.05f, -4.2f},
                                      {-1.4f, 0.05f, -3.2f},
                                      {0.9f, 0.05f, -5.3f},
                                      {-0.2f, 0.05f, -2.4f}}};
    for (const Vec3& at : litter) {
        m.sphere("Litter", at, {0.16f, 0.1f, 0.13f}, Color::hex(0xE9E4D8));
    }
    // A disc 0.004 thick around y 0.004 spans 0.002 to 0.006, just clear of a floor at 0. Thinner
    // or lower, it would risk flickering against the floor.
    m.cylinder("FloorStain", {-0.6f, 0.004f, -3.9f}, {1.1f, 0.004f, 0.8f}, grime);
    m.cylinder("FloorStain", {1.4f, 0.004f, -5.0f}, {0.8f, 0.004f, 0.6f}, grime);
}

// Old crates for tables and upturned buckets for stools.
void messyTables(Modeller& m) {
    // Crate and slat each turn 9 degrees about their own middles. The slat's middle is 0.36
    // forward and the crate's half depth is 0.35, so the slat still lies on the front face after
    // the turn.
    for (const Vec3& spot : kTableSpots) {
        m.box("Crate", spot + Vec3(0.0f, 0.35f, 0.0f), {0.8f, 0.7f, 0.7f}, Color::hex(0xA0764A),
              {0.0f, 9.0f, 0.0f});
        m.box("CrateSlat", spot + Vec3(0.0f, 0.35f, 0.36f), {0.82f, 0.08f, 0.02f}, Color::hex(0x7A5632),
              {0.0f, 9.0f, 0.0f});
        for (float side : {-1.0f, 1.0f}) {
            m.cylinder("BucketStool", spot + Vec3(side * 0.65f, 0.2f, 0.05f), {0.34f, 0.4f, 0.34f},
                       Color::hex(0x6F7A86));
        }
    }
}

// The clean diner's plain tables with white stools.
void defaultTables(Modeller& m) {
    // Heights are measured from the floor point in spot: the leg reaches 0.72 and the top begins
    // at 0.715, so the two overlap by 0.005 instead of leaving a slit. The foot stands on the
    // floor, from 0 to 0.04.
    for (const Vec3& spot : kTableSpots) {
        m.box("Top", spot + Vec3(0.0f, 0.74f, 0.0f), {0.8f, 0.05f, 0.8f}, Color::hex(0xE6E1D8));
        m.box("Leg", spot + Vec3(0.0f, 0.36f, 0.0f), {0.08f, 0.72f, 0.08f}, Color::hex(0x8E8A99));
        m.box("Foot", spot + Vec3(0.0f, 0.02f, 0.0f), {0.45f, 0.04f, 0.45f}, Color::hex(0x8E8A99));
        for (float side : {-1.0f, 1.0f}) {
            m.cylinder("Stool", spot + Vec3(side * 0.62f, 0.45f, 0.0f), {0.36f, 0.06f, 0.36f}, Color::white);
            m.cylinder("StoolLeg", spot + Vec3(side * 0.62f, 0.22f, 0.0f), {0.06f, 0.44f, 0.06f},
                       Color::hex(0x8E8A99));
        }
    }
}

// --- The catalogues ----------------------------------------------------------------------------------

void roundStool(Modeller& m, Vec3 at, Color cushion) {
    // The point given is on the floor under the stool. The pole ends at 0.5, inside the cushion's
    // 0.46 to 0.54, so its end is hidden.
    m.cylinder("Cushion", at + Vec3(0.0f, 0.5f, 0.0f), {0.38f, 0.08f, 0.38f}, cushion);
    m.cylinder("Pole", at + Vec3(0.0f, 0.25f, 0.0f), {0.06f, 0.5f, 0.06f}, kChrome);
    m.cylinder("Base", at + Vec3(0.0f, 0.02f, 0.0f), {0.3f, 0.04f, 0.3f}, kChrome);
}

// facing is the side of the seat, along x, where the back stands: 1 puts it at +0.2, -1 at -0.2.
// Callers pass the same sign that places the chair beside its table, so the back is on the side
// away from the table.
void chair(Modeller& m, Vec3 at, float facing, Color color) {
    m.box("Seat", at + Vec3(0.0f, 0.46f, 0.0f), {0.42f, 0.05f, 0.42f}, color);
    m.box("Back", at + Vec3(facing * 0.2f, 0.75f, 0.0f), {0.05f, 0.55f, 0.42f}, color);
    for (float dx : {-0.17f, 0.17f}) {
        for (float dz : {-0.17f, 0.17f}) {
            // Legs take the chair's colour moved 30 percent towards the ink, so they go with any
            // colour passed in.
            m.box("ChairLeg", at + Vec3(dx, 0.22f, dz), {0.04f, 0.44f, 0.04f},
                  engine::lerp(color, kInk, 0.3f));
        }
    }
}

void chromeTables(Modeller& m) {
    const Color red = Color::hex(0xE8484A);
    for (const Vec3& spot : kTableSpots) {
        // The top spans y 0.735 to 0.785 and the rim 0.735 to 0.775, but the rim is 0.04 wider
        // across. It therefore shows as a band 0.02 wide around the edge, while the red surface
        // stays 0.01 above it. marbleTables layers its top the same way.
        m.cylinder("Top", spot + Vec3(0.0f, 0.76f, 0.0f), {0.95f, 0.05f, 0.95f}, red);
        m.cylinder("Rim", spot + Vec3(0.0f, 0.755f, 0.0f), {0.99f, 0.04f, 0.99f}, kChrome);
        m.cylinder("Pedestal", spot + Vec3(0.0f, 0.38f, 0.0f), {0.1f, 0.76f, 0.1f}, kChrome);
        m.cylinder("Foot", spot + Vec3(0.0f, 0.02f, 0.0f), {0.5f, 0.04f, 0.5f}, kChrome);
        for (float side : {-1.0f, 1.0f}) {
            roundStool(m, spot + Vec3(side * 0.7f, 0.0f, 0.0f), red);
        }
    }
}

void woodTables(Modeller& m) {
    const Color wood = Color::hex(0xA8683C);
    for (const Vec3& spot : kTableSpots) {
        // The top's underside is at 0.75 - 0.03 = 0.72, exactly where the legs end. Change the
        // thickness or the height and the legs have to follow.
        m.box("Top", spot + Vec3(0.0f, 0.75f, 0.0f), {0.9f, 0.06f, 0.9f}, wood);
        for (float dx : {-0.38f, 0.38f}) {
            for (float dz : {-0.38f, 0.38f}) {
                m.box("Leg", spot + Vec3(dx, 0.36f, dz), {0.07f, 0.72f, 0.07f}, Color::hex(0x7E4E2D));
            }
        }
        for (float side : {-1.0f, 1.0f}) {
            chair(m, spot + Vec3(side * 0.72f, 0.0f, 0.0f), side, Color::hex(0x7A4A2A));
        }
    }
}

void boothTables(Modeller& m) {
    const Color teal = Color::hex(0x2FA8A0);
    // The front tables stand 2 apart, and each bench back is 1 from its table's middle. The two
    // inner backs therefore meet at x 0 and read as one back between two booths. Moving the tables
    // or the backs alone would pull them apart.
    for (const Vec3& spot : kTableSpots) {
        m.box("Top", spot + Vec3(0.0f, 0.74f, 0.0f), {1.0f, 0.05f, 0.7f}, Color::white);
        m.box("Edge", spot + Vec3(0.0f, 0.72f, 0.0f), {1.02f, 0.03f, 0.72f}, kChrome);
        m.cylinder("Pedestal", spot + Vec3(0.0f, 0.36f, 0.0f), {0.1f, 0.72f, 0.1f}, kChrome);
        for (float side : {-1.0f, 1.0f}) {
            // The bench starts 0.55 from the table's middle and the edge band ends at 0.51, which
            // leaves a narrow gap between them.
            m.box("Bench", spot + Vec3(side * 0.8f, 0.24f, 0.0f), {0.5f, 0.48f, 1.0f}, teal);
            m.box("Cushion", spot + Vec3(side * 0.78f, 0.5f, 0.0f), {0.46f, 0.06f, 0.96f},
                  Color::hex(0xE8484A));
            m.box("BenchBack", spot + Vec3(side * 1.0f, 0.75f, 0.0f), {0.12f, 0.9f, 1.0f}, teal);
        }
    }
}

void marbleTables(Modeller& m) {
    const Color pink = Color::hex(0xF49AC1);
    for (const Vec3& spot : kTableSpots) {
        m.cylinder("Top", spot + Vec3(0.0f, 0.76f, 0.0f), {0.9f, 0.05f, 0.9f}, Color::hex(0xF4F1EC));
        m.cylinder("Rim", spot + Vec3(0.0f, 0.755f, 0.0f), {0.94f, 0.04f, 0.94f}, kGold);
        m.cylinder("Pedestal", spot + Vec3(0.0f, 0.38f, 0.0f), {0.12f, 0.76f, 0.12f}, Color::hex(0x2B2B33));
        m.cylinder("Foot", spot + Vec3(0.0f, 0.03f, 0.0f), {0.45f, 0.06f, 0.45f}, Color::hex(0x2B2B33));
        for (float side : {-1.0f, 1.0f}) {
            chair(m, spot + Vec3(side * 0.7f, 0.0f, 0.0f), side, pink);
        }
    }
}

void plant(Modeller& m) {
    // Close to the back corner but clear of it: the largest ball of leaves, 0.4 in radius, reaches
    // z -6.15 against the wall at -6.2. The balls overlap, and the largest one's underside at 0.45
    // is hidden inside the pot, which is 0.5 high.
    const Vec3 at{2.2f, 0.0f, -5.75f};
    m.cylinder("Pot", at + Vec3(0.0f, 0.25f, 0.0f), {0.5f, 0.5f, 0.5f}, Color::hex(0xD9703A));
    m.sphere("Leaves", at + Vec3(0.0f, 0.85f, 0.0f), {0.8f, 0.8f, 0.8f}, Color::hex(0x4E9F3D));
    m.sphere("Leaves", at + Vec3(0.2f, 1.15f, 0.1f), {0.5f, 0.6f, 0.5f}, Color::hex(0x2F7A2A));
    m.sphere("Leaves", at + Vec3(-0.2f, 1.05f, -0.1f), {0.5f, 0.5f, 0.5f}, Color::hex(0x5DB84A));
}

void wallClock(Modeller& m) {
    const Vec3 at{2.35f, kWallDecorY, kWallDecorZ};
    // A cylinder stands upright by default. A quarter turn about x points its flat end at the
    // room.
    const Vec3 facing{90.0f, 0.0f, 0.0f};
    m.cylinder("Face", at, {0.6f, 0.04f, 0.6f}, kCream, facing);
    m.torus("Rim", at, {0.64f, 0.6f, 0.64f}, Color::hex(0xD9383A), facing);
    // The hour hand is 0.16 long and raised by 0.08, so its lower end is at the clock's middle. At
    // 0.03 forward and 0.01 thick, the hands clear the face, whose front is at 0.02.
    m.box("HourHand", at + Vec3(0.0f, 0.08f, 0.03f), {0.03f, 0.16f, 0.01f}, kInk);
    m.box("MinuteHand", at + Vec3(-0.08f, -0.03f, 0.03f), {0.2f, 0.025f, 0.01f}, kInk, {0.0f, 0.0f, -20.0f});
}

void painting(Modeller& m) {
    const Vec3 at{-2.35f, kWallDecorY, kWallDecorZ};
    m.box("Frame", at, {0.8f, 0.6f, 0.04f}, kGold);
    // The picture is built up in depth from the frame's front at 0.02: the sky comes out to 0.03,
    // and the sun starts there and ends at 0.04.
    m.box("Sky", at + Vec3(0.0f, 0.06f, 0.02f), {0.68f, 0.36f, 0.02f}, Color::hex(0x9ED8F0));
    m.box("Hills", at + Vec3(0.0f, -0.16f, 0.02f), {0.68f, 0.16f, 0.02f}, Color::hex(0x76B852));
    m.sphere("Sun", at + Vec3(-0.2f, 0.12f, 0.035f), {0.12f, 0.12f, 0.01f}, Color::hex(0xF7C325));
}

void oldPoster(Modeller& m) {
    // The same spot as the painting, because BuildDinerShop sets this poster as that item's
    // DefaultObject. Move one and the other should move with it.
    const Vec3 at{-2.35f, kWallDecorY, kWallDecorZ};
    m.box("Poster", at, {0.55f, 0.7f, 0.02f}, Color::hex(0xD8CDB4), {0.0f, 0.0f, 4.0f});
    m.box("Fold", at + Vec3(0.15f, -0.22f, 0.015f), {0.22f, 0.2f, 0.01f}, Color::hex(0xBFB397),
          {0.0f, 0.0f, 30.0f});
}

// Over the two front tables: a lamp over the back one would hide the neon sign from the store's camera.
void pendantLamps(Modeller& m) {
    for (const Vec3& spot : {kTableSpots[0], kTableSpots[1]}) {
        // The cord runs from 2.4 up to the top of the walls at 3.4, with its lower end inside the
        // shade, which spans 2.24 to 2.46. The bulb spans 2.1 to 2.3, so most of it hangs below
        // the shade and shows.
        m.box("Cord", spot + Vec3(0.0f, 2.9f, 0.0f), {0.02f, 1.0f, 0.02f}, kInk);
        m.cylinder("Shade", spot + Vec3(0.0f, 2.35f, 0.0f), {0.45f, 0.22f, 0.45f}, Color::hex(0x2FA8A0));
        m.glow("Bulb", kit::SphereMesh(), spot + Vec3(0.0f, 2.2f, 0.0f), Vec3(0.2f), Color::hex(0xFFE8A0));
    }
}

void neonSign(Modeller& m) {
    const Vec3 at{0.0f, kWallDecorY - 0.05f, kWallDecorZ};
    m.box("Backing", at, {1.2f, 0.8f, 0.04f}, Color::hex(0x2A2438));
    // The rings stack at -0.18, -0.06 and 0.06 from the middle, with the butter above them at 0.2.
    // All sit in front of the backing, whose face is at 0.02.
    for (int i = 0; i < 3; ++i) {
        m.glow("Pancake", kit::TorusMesh(), at + Vec3(0.0f, -0.18f + i * 0.12f, 0.04f), {0.7f, 0.5f, 0.18f},
               Color::hex(0xFF5FB0), {90.0f, 0.0f, 0.0f});
    }
    m.glow("Butter", kit::BoxMesh(), at + Vec3(0.0f, 0.2f, 0.05f), {0.14f, 0.08f, 0.02f},
           Color::hex(0xFFE066));
}

void jukebox(Modeller& m) {
    const Vec3 at{-2.1f, 0.0f, -5.8f};
    const Color red = Color::hex(0xD9383A);
    m.box("Body", at + Vec3(0.0f, 0.55f, 0.0f), {0.7f, 1.1f, 0.45f}, red);
    // A cylinder laid along z, as wide as the body and as deep. Its axis is at the body's top,
    // 1.1, so the lower half is hidden in the body and the upper half rounds it off up to 1.45.
    m.cylinder("Dome", at + Vec3(0.0f, 1.1f, 0.0f), {0.7f, 0.45f, 0.7f}, red, {90.0f, 0.0f, 0.0f});
    m.glow("Window", kit::BoxMesh(), at + Vec3(0.0f, 0.85f, 0.23f), {0.5f, 0.35f, 0.02f},
           Color::hex(0xFFB347));
    m.box("Grille", at + Vec3(0.0f, 0.35f, 0.23f), {0.5f, 0.3f, 0.02f}, kChrome);
}

// Draws a picture of two by two tiles and repeats it. The test is true when exactly one of x and y
// is in the first half: (10, 10) stays light, (40, 10) turns dark. Nine repeats give 18 tiles a
// side, each 0.5 wide on a floor of 9.
std::shared_ptr<engine::Material> checkerMaterial() {
    engine::Image tiles(64, 64, Color::hex(0xF5F1E8));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if ((x < 32) != (y < 32)) {
                tiles.setPixel(x, y, Color::hex(0x2B2B33));
            }
        }
    }
    // White, so that the tint leaves the picture's own colours as drawn.
    auto floor = kit::Flat("CheckerFloor", Color::white);
    floor->mainTexture = std::make_shared<const engine::Image>(std::move(tiles));
    floor->mainTextureScale = {9.0f, 9.0f};
    return floor;
}

// Half of the 0.1 thickness below zero, so the upper face is at y 0, where the furniture stands.
// In z the middle is -1.7, which matches the middle of the side walls.
constexpr Vec3 kFloorCentre{0.0f, -0.05f, kBackWallZ + 4.5f};
constexpr Vec3 kFloorSize{kHalfWidth * 2, 0.1f, 9.0f};

// The surface lies at y 0.001. It is 9 wide as well as 9 deep, so its edges at x -4.5 and 4.5 lie
// beyond the side walls.
void checkerFloor(Modeller& m) {
    // Square, so the tiles keep their shape: the far part runs under the back wall.
    kit::Floor(m.root().gameObject().scene(), "Tiles", &m.root(), checkerMaterial(),
               {kFloorCentre + Vec3(0.0f, 0.051f, 0.0f), {kFloorSize.z, 1.0f, kFloorSize.z}});
}

void plainFloor(Modeller& m) {
    m.floor("Concrete", kFloorCentre + Vec3(0.0f, 0.05f, 0.0f), {kFloorSize.x, kFloorSize.z},
            Color::hex(0xB9B2A6));
}

void rug(Modeller& m) {
    // Centred under the back table. The layers share one thickness and each is lifted by another
    // 0.002, so their upper faces are at 0.017, 0.019 and 0.021 and each smaller one shows on top
    // of the last.
    const Vec3 at = kTableSpots[2] + Vec3(0.0f, 0.012f, 0.0f);
    m.cylinder("Rug", at, {2.0f, 0.01f, 1.6f}, Color::hex(0xB83236));
    m.cylinder("RugRing", at + Vec3(0.0f, 0.002f, 0.0f), {1.6f, 0.01f, 1.25f}, Color::hex(0xE8484A));
    m.cylinder("RugHeart", at + Vec3(0.0f, 0.004f, 0.0f), {0.9f, 0.01f, 0.7f}, Color::hex(0xF7C325));
}

void runner(Modeller& m) {
    const Vec3 at{0.0f, 0.02f, -2.6f};
    // Layered like the rug. The narrower band leaves a border of 0.1 along each side, and the
    // middle leaves 0.05 of cream. The far end is at z -3.8 and the rug's near edge at -4.0, so
    // the two do not overlap.
    m.box("Runner", at, {0.8f, 0.01f, 2.4f}, Color::hex(0x4FB8B0));
    m.box("RunnerBand", at + Vec3(0.0f, 0.002f, 0.0f), {0.6f, 0.01f, 2.2f}, kCream);
    m.box("RunnerMiddle", at + Vec3(0.0f, 0.004f, 0.0f), {0.5f, 0.01f, 2.1f}, Color::hex(0x4FB8B0));
}

void woodDeck(Modeller& m) {
    // Three planks along the back wall, centred at z -6.1, -5.9 and -5.7. Each is 0.19 deep in a
    // step of 0.2, which leaves a gap of 0.01 between boards.
    for (int i = 0; i < 3; ++i) {
        const Color plank = i % 2 == 0 ? Color::hex(0xA8683C) : Color::hex(0x93593A);
        m.box("Plank", {0.0f, 0.04f, kBackWallZ + 0.1f + i * 0.2f}, {kHalfWidth * 2, 0.08f, 0.19f}, plank);
    }
}

std::vector<Entry> tableCatalogue() {
    // The order has to match ShopTuning::kTables. Art is matched by position and not by name, so
    // two swapped lines still compile but put the wrong picture and model with a name and price.
    return catalogue(
        ShopTuning::kTables,
        {{
            {[] { return shop_art::Tables(Color::hex(0xE8484A), Color::hex(0xE8484A), true); }, chromeTables},
            {[] { return shop_art::Tables(Color::hex(0xA8683C), Color::hex(0x7A4A2A), false); }, woodTables},
            {[] { return shop_art::Tables(Color::white, Color::hex(0x2FA8A0), false); }, boothTables},
            {[] { return shop_art::Tables(Color::hex(0xF4F1EC), Color::hex(0xF49AC1), true); }, marbleTables},
        }});
}

std::vector<Entry> decorationCatalogue() {
    // Order matters here twice: it has to match the tuning list, and BuildDinerShop reaches the
    // painting as index 2 to give it the old poster.
    return catalogue(ShopTuning::kDecorations, {{
                                                   {shop_art::Plant, plant},
                                                   {shop_art::Clock, wallClock},
                                                   {shop_art::Painting, painting},
                                                   {shop_art::Lamps, pendantLamps},
                                                   {shop_art::NeonSign, neonSign},
                                                   {shop_art::Jukebox, jukebox},
                                               }});
}

std::vector<Entry> floorCatalogue() {
    // As with the other lists, the order follows the tuning. The checker floor has to stay first,
    // since BuildDinerShop gives index 0 the plain floor as its default.
    return catalogue(ShopTuning::kFloors, {{
                                              {shop_art::CheckerTiles, checkerFloor},
                                              {shop_art::Mat, runner},
                                              {shop_art::Rug, rug},
                                              {shop_art::Planks, woodDeck},
                                          }});
}

// Builds a model under a root of its own, so the whole of it can be switched on or off through
// that one object. The root gets no placement, so a model's numbers count from the parent's
// origin. The Modeller goes at the end; its shapes stay under the root.
engine::GameObject& group(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          const std::function<void(Modeller&)>& build) {
    engine::GameObject& root = kit::Empty(scene, name, &parent);
    Modeller modeller(scene, root.transform());
    build(modeller);
    return root;
}

// Confetti in four colours on every particle, so one burst reads as many colours.
engine::ParticleSystem& confetti(engine::Scene& scene, engine::Transform& diner) {
    auto image = std::make_shared<engine::Image>(32, 32);
    const std::array<Color, 4> colours{Color::hex(0xFF6FA8), Color::hex(0xFFD23F), Color::hex(0x3DD6C8),
                                       Color::hex(0x9B7BD6)};
    const std::array<Vec2, 4> spots{{{3, 4}, {18, 2}, {6, 19}, {20, 18}}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Each chip is 9 by 6 pixels and has a spot of its own in the 32 by 32 picture, so none
        // overlaps another or runs over the edge: the one furthest right ends at 20 + 9 = 29.
        engine::fillRoundedRect(*image, spots[i], {9, 6}, 1, colours[i]);
    }
    engine::ParticleSettings s;
    // Neither loops nor starts by itself, and the steady rate is zero. The system stays idle until
    // something plays it, and its particles come from the bursts alone.
    s.looping = false;
    s.playOnAwake = false;
    s.duration = 3.0f;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 90, 2, 0.25f}};
    s.startLifetime = {2.0f, 3.2f};
    s.startSpeed = {2.5f, 5.0f};
    s.startSize = {0.12f, 0.2f};
    s.gravityModifier = 0.45f;
    s.shape = engine::EmitterShape::Sphere;
    s.radius = 0.5f;
    // White with no alpha, so a particle fades out without shifting its colours.
    s.endTint = Color::white.withAlpha(0.0f);
    s.sprite = engine::Sprite::of(image, 32.0f);
    engine::GameObject& object = kit::Empty(scene, "ConfettiVFX", &diner, {{0.0f, 2.2f, -3.6f}});
    return object.addComponent<engine::ParticleSystem>(std::move(s));
}

// --- The store canvas --------------------------------------------------------------------------------

// Open, the three rows and the hint below them stand clear of the banner advertisement.
constexpr float kPanelHeight = 1160.0f;
// Header and rows take 120 + 3 * 270 = 930 of the panel's 1160, which leaves 230 at the bottom for
// the hint and the space below it.
constexpr float kHeaderHeight = 120.0f;
constexpr float kRowHeight = 270.0f;
constexpr float kButtonHeight = 200.0f;

engine::RectTransform& stretchedPanel(engine::Scene& scene, engine::Transform& canvas) {
    engine::UiImage& panel =
        kit::Image(scene, "StorePanel", canvas, {{0.5f, 0.0f}, {0.0f, 0.0f}, {1080.0f, kPanelHeight}},
                   art::RoundedPanel({1080.0f, kPanelHeight}, 64.0f), kCream);
    // The reference width at the bottom middle: in a landscape window the shop is a column, its title and
    // handle beside its rows.
    engine::RectTransform& rect = *panel.rectTransform();
    // Anchored to the canvas's bottom but hung by its own top edge, so the anchored y is the
    // height of the panel's top above the bottom of the canvas. The slide handle's open test
    // depends on that. The position is set last, once the anchors and pivot that give it meaning
    // are in place.
    rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.setPivot({0.5f, 1.0f});
    rect.setSizeDelta({1080.0f, kPanelHeight});
    rect.setAnchoredPosition({0.0f, ShopManager::kStorePanelOpenY});
    return rect;
}

// An item button: its face (picture, name and owned mark) first, its price tag second, so the shop hides the
// tag of an owned item and the mark beneath shows.
engine::Button& itemButton(engine::Scene& scene, engine::Transform& row, const Entry& entry, Box box) {
    engine::UiImage& background =
        kit::Image(scene, entry.name, row, box, art::RoundedPanel(box.size, 28.0f), Color::white);
    engine::Button& button = background.gameObject().addComponent<engine::Button>();
    engine::Transform& t = background.transform();
    // 12 free on each side. The one strip below serves both the owned mark and the price tag, so
    // the tag covers the mark exactly while it shows.
    const float pill = box.size.x - 24.0f;
    const Box strip{{0.5f, 0.0f}, {0.0f, 12.0f}, {pill, 46.0f}, {0.5f, 0.0f}};

    engine::RectTransform& face = kit::Rect(scene, "Face", t, {{0.5f, 0.5f}, {0.0f, 0.0f}, box.size});
    // At most 92, so the picture fits above the name: on a button 200 high it ends 102 from the
    // top, and the name's box begins at 104. The width limit takes over on buttons narrower than
    // 112.
    const float picture = std::min(box.size.x - 20.0f, 92.0f);
    kit::Image(scene, "Picture", face.transform(),
               {{0.5f, 1.0f}, {0.0f, -10.0f}, Vec2(picture), {0.5f, 1.0f}}, entry.icon());
    kit::Label(scene, "Name", face.transform(),
               {{0.5f, 0.0f}, {0.0f, 60.0f}, {box.size.x - 8.0f, 36.0f}, {0.5f, 0.0f}}, entry.label, 28.0f,
               kInk, true);
    engine::UiImage& owned =
        kit::Image(scene, "OwnedMark", face.transform(), strip, art::RoundedPanel(strip.size, 23.0f), kGood);
    kit::Image(scene, "Tick", owned.transform(), {{0.0f, 0.5f}, {22.0f, 0.0f}, {30.0f, 30.0f}},
               shop_art::Tick());
    // 42 narrower than the strip and moved 17 to the right, which leaves the left end to the tick.
    // The price below makes room for its coin with the same numbers.
    kit::Label(scene, "OwnedLabel", owned.transform(), {{0.5f, 0.5f}, {17.0f, 0.0f}, {pill - 42.0f, 40.0f}},
               "Owned", 22.0f, Color::white, true);

    engine::UiImage& tag = kit::Image(scene, "PriceTag", t, strip, art::RoundedPanel(strip.size, 23.0f),
                                      Color(0.16f, 0.12f, 0.1f, 1.0f));
    kit::Image(scene, "Coin", tag.transform(), {{0.0f, 0.5f}, {24.0f, 0.0f}, {34.0f, 34.0f}}, art::Coin());
    kit::Label(scene, "Price", tag.transform(), {{0.5f, 0.5f}, {17.0f, 0.0f}, {pill - 42.0f, 40.0f}},
               std::to_string(entry.price), 28.0f, Color::white, true);
    return button;
}

using Press = void (ShopManager::*)(engine::Button&);

engine::RectTransform& catalogueRow(engine::Scene& scene, engine::Transform& panel, int rowIndex,
                                    const char* title, const std::vector<Entry>& entries,
                                    std::vector<engine::Ref<engine::Button>>& buttons, ShopManager& shop,
                                    Press press) {
    // Rows count from 0 and hang down from the panel's top edge, so the values are negative: -120,
    // -390 and -660.
    const float top = -(kHeaderHeight + rowIndex * kRowHeight);
    engine::RectTransform& row = kit::Rect(scene, std::string(title) + "Row", panel,
                                           {{0.5f, 1.0f}, {0.0f, top}, {1080.0f, kRowHeight}, {0.5f, 1.0f}});
    kit::Label(scene, "RowTitle", row.transform(),
               {{0.0f, 1.0f}, {44.0f, -8.0f}, {600.0f, 50.0f}, {0.0f, 1.0f}}, title, 36.0f, kInk, true)
        .setAlignment(engine::TextAnchor::MiddleLeft);
    const float gap = 12.0f;
    // Shares what is left after margins of 36 and gaps of 12: four entries get (1080 - 72 - 36) /
    // 4 = 243 each, six get 158. The list must not be empty, since its size is the divisor.
    const float width = (1080.0f - 72.0f - gap * (entries.size() - 1)) / entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // For four entries the left edges are 36, 291, 546 and 801. The last button ends at 1044,
        // which leaves the same margin of 36 on the right.
        const float x = 36.0f + i * (width + gap);
        engine::Button& button =
            itemButton(scene, row.transform(), entries[i],
                       {{0.0f, 1.0f}, {x, -64.0f}, {width, kButtonHeight}, {0.0f, 1.0f}});
        // Holds Refs and checks both at the time of the press, because the shop or the button may
        // be gone by then. The handler is a member pointer, so one row builder serves the three
        // kinds of item, and it is passed the button that was pressed.
        button.addListener(
            [shop = engine::Ref<ShopManager>(shop), self = engine::Ref<engine::Button>(button), press] {
                if (shop && self) {
                    (shop.get()->*press)(*self);
                }
            });
        // Appended in entry order, the same order items() uses for the models, so a button's index
        // in this list is also its item's index.
        buttons.emplace_back(button);
    }
    return row;
}

void header(engine::Scene& scene, engine::Transform& panel, ShopManager& shop) {
    kit::Label(scene, "StoreTitle", panel, {{0.0f, 1.0f}, {44.0f, -30.0f}, {600.0f, 70.0f}, {0.0f, 1.0f}},
               "Diner shop", 54.0f, kInk, true)
        .setAlignment(engine::TextAnchor::MiddleLeft);
    // The handle slides the panel down to show more of the diner, and back up.
    const Vec2 handleSize{160.0f, layout::kMinPress};
    engine::UiImage& handle =
        kit::Image(scene, "SlideHandle", panel, {{1.0f, 1.0f}, {-44.0f, -16.0f}, handleSize, {1.0f, 1.0f}},
                   art::RoundedPanel(handleSize, 40.0f), Color::hex(0xF28C28));
    engine::UiImage& chevron = kit::Image(scene, "Chevron", handle.transform(),
                                          {{0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}}, shop_art::Chevron());
    // One button both opens and closes. The state is read from the panel's position instead of a
    // flag, so it stays right when something else has moved the panel.
    handle.gameObject().addComponent<engine::Button>().addListener(
        [shop = engine::Ref<ShopManager>(shop),
         arrow = engine::Ref<engine::GameObject>(chevron.gameObject())] {
            if (!shop || !shop->StorePanel) {
                return;
            }
            constexpr float middle = (ShopManager::kStorePanelOpenY + ShopManager::kStorePanelClosedY) * 0.5f;
            // Read before either call below, since those set the panel moving and the arrow still
            // needs the earlier answer. A press in mid-slide goes by which side of the halfway
            // height the panel's top is on.
            const bool open = shop->StorePanel->anchoredPosition().y > middle;
            if (open) {
                shop->CloseStoreUI();
            } else {
                shop->OpenStoreUI();
            }
            // The arrow points the way the next press slides.
            if (arrow) {
                // open is the state before the press: a panel that was open is now closing, so the
                // arrow turns by 180 degrees, and one that was closed gets its arrow back at 0.
                arrow->transform().setLocalEulerAngles({0.0f, 0.0f, open ? 180.0f : 0.0f});
            }
        });
    // Below the last row, still above the banner.
    const float hintBottom = kPanelHeight - kHeaderHeight - 3 * kRowHeight - 54.0f;
    // The hint's lower edge comes to 1160 - 120 - 810 - 54 = 176. At 50 high it ends at 226, just
    // under the rows, whose lower edge is at 230.
    kit::Label(scene, "Hint", panel, {{0.5f, 0.0f}, {0.0f, hintBottom}, {1000.0f, 50.0f}, {0.5f, 0.0f}},
               "Tap a table you own to put it out again", 30.0f, Color::hex(0x8E8A99));
}

void topBar(engine::Scene& scene, engine::Transform& canvas, ShopManager& shop) {
    engine::UiImage& back = kit::Image(scene, "BackButton", canvas,
                                       {{0.0f, 1.0f}, {40.0f, -48.0f}, {130.0f, 130.0f}, {0.0f, 1.0f}},
                                       art::Circle(), Color::hex(0xF28C28));
    kit::Image(scene, "BackArrow", back.transform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {76.0f, 76.0f}},
               shop_art::BackArrow());
    // Only the Ref is captured, so a press after the shop has gone does nothing.
    back.gameObject().addComponent<engine::Button>().addListener([shop = engine::Ref<ShopManager>(shop)] {
        if (shop) {
            shop->Onclick_BackButton();
        }
    });
    // Beside the back button, clear of the kitchen's settings button at the top right.
    const Box pill{{0.0f, 1.0f}, {200.0f, -58.0f}, {330.0f, 110.0f}, {0.0f, 1.0f}};
    // The back button ends at x 170 and the pill starts at 200. Both have their middle 113 below
    // the top, so they line up although their heights differ.
    engine::UiImage& balance =
        kit::Image(scene, "ShopCurrencyPill", canvas, pill, art::RoundedPanel(pill.size, pill.size.y * 0.5f),
                   Color(0.16f, 0.12f, 0.1f, 0.75f));
    kit::Image(scene, "CoinIcon", balance.transform(), {{0.0f, 0.5f}, {55.0f, 0.0f}, Vec2(100.0f)},
               art::Coin());
    engine::Text& label = kit::Label(scene, "ShopCurrencyText", balance.transform(),
                                     {{0.0f, 0.5f}, {115.0f, 0.0f}, {200.0f, 110.0f}, {0.0f, 0.5f}}, "0",
                                     55.0f, Color::white, true);
    label.setAlignment(engine::TextAnchor::MiddleLeft);
    // Handed to the manager to keep up to date; the "0" above is just the text it starts with.
    shop.ShopCurrencyText = label;
}

// Makes one ShopItem per entry, in the same order. DefaultObject is left empty, and BuildDinerShop
// fills it in for the items that replace something.
std::vector<ShopManager::ShopItem> items(engine::Scene& scene, engine::Transform& furniture,
                                         const std::vector<Entry>& entries) {
    std::vector<ShopManager::ShopItem> made;
    for (const Entry& entry : entries) {
        engine::GameObject& model = group(scene, std::string(entry.name) + "Model", furniture, entry.model);
        // Every model is built up front and switched off, so none shows until something turns it
        // on.
        model.setActive(false);
        made.push_back({.name = entry.name, .price = entry.price, .model = model, .DefaultObject = {}});
    }
    return made;
}

}  // namespace

// Makes the manager first, because the later steps store their objects in it or hand it to
// listeners. The 3D part hangs under world and the canvas under ui, so the two can be shown and
// moved apart from each other. The result carries both roots and the manager.
DinerShop BuildDinerShop(engine::Scene& scene, engine::Transform* world, engine::Transform* ui,
                         SaveTest& storeSave, SaveTest& kitchenSave) {
    engine::GameObject& diner = kit::Empty(scene, "Diner", world);
    engine::Transform& d = diner.transform();
    ShopManager& shop = kit::Empty(scene, "ShopManager", &d).addComponent<ShopManager>();
    shop.StoreSaveTest = storeSave;
    shop.saveTest = kitchenSave;

    engine::GameObject& messy = group(scene, "MessyDiner", d, messyRoom);
    shop.MessyDiner = messy;
    // The tables hang under their room, so switching the room off takes them with it; they also
    // have a Ref of their own so they can be switched alone. The default tables below hang under
    // the simple diner in the same way.
    shop.MessyDinerTables = group(scene, "MessyDinerTables", messy.transform(), messyTables);
    engine::GameObject& simple = group(scene, "SimpleDiner", d, cleanRoom);
    engine::GameObject& tables = group(scene, "DefaultTables", simple.transform(), defaultTables);
    // Both rooms fill the same space, so one of them has to be off. The scene starts with the
    // messy one showing.
    simple.setActive(false);
    shop.SimpleDiner = simple;

    engine::GameObject& furniture = kit::Empty(scene, "Furniture", &d);
    // Kept in locals because each list is used twice, for the models here and for the buttons
    // further down. Both have to come from the same list for their indices to agree.
    const std::vector<Entry> tableEntries = tableCatalogue();
    const std::vector<Entry> decorationEntries = decorationCatalogue();
    const std::vector<Entry> floorEntries = floorCatalogue();
    shop.TableItems = items(scene, furniture.transform(), tableEntries);
    // All table sets stand on the same three spots, so they share one default: the plain tables
    // they take the place of.
    for (auto& table : shop.TableItems) {
        table.DefaultObject = tables;
    }
    shop.DecorationsItems = items(scene, furniture.transform(), decorationEntries);
    // Index 2 is the painting, by its place in decorationCatalogue. The poster hangs on the same
    // piece of wall and, unlike the models from items(), is left switched on.
    shop.DecorationsItems[2].DefaultObject = group(scene, "OldPoster", furniture.transform(), oldPoster);
    shop.FloorsItems = items(scene, furniture.transform(), floorEntries);
    // Index 0 is the checker floor, the one floor item that covers the whole room. The mat, rug
    // and planks lie on top of a floor, so they get no default.
    shop.FloorsItems[0].DefaultObject = group(scene, "PlainFloor", furniture.transform(), plainFloor);
    shop.ConfettiVFX = confetti(scene, d);

    engine::GameObject& canvas = kit::Canvas(scene, "ShopCanvas", ui, 3);
    engine::RectTransform& panel = stretchedPanel(scene, canvas.transform());
    shop.StorePanel = panel;
    header(scene, panel.transform(), shop);
    // A closed panel leaves the rows that would go under the banner out of reach.
    auto& fit = panel.gameObject().addComponent<RowsAboveBanner>();
    fit.Bottom = layout::kAboveBanner;
    // A braced list is evaluated from left to right, so the rows are built from top to bottom. The
    // row numbers 0 to 2 set their places on the panel, and each call also fills the button list
    // of its own kind.
    fit.Rows = {catalogueRow(scene, panel.transform(), 0, "Tables", tableEntries, shop.TableButtons, shop,
                             &ShopManager::OnClick_TableItem),
                catalogueRow(scene, panel.transform(), 1, "Decorations", decorationEntries,
                             shop.DecorationsButtons, shop, &ShopManager::OnClick_DecorationItem),
                catalogueRow(scene, panel.transform(), 2, "Floors", floorEntries, shop.FloorsButtons, shop,
                             &ShopManager::OnClick_FloorItem)};
    topBar(scene, canvas.transform(), shop);
    return {diner, canvas, shop};
}

void PlaceDinerForCamera(engine::Transform& diner, const engine::Vec3& cameraPosition,
                         const engine::Quat& cameraRotation) {
    // The diner's pose is the camera's pose with the store view's pose taken off.
    const engine::Quat view = engine::eulerToQuat(kDinerViewRotation);
    // Solves rotation * view = cameraRotation. When the camera already has the store view's
    // rotation, this gives no turn at all.
    const engine::Quat rotation = cameraRotation * glm::inverse(view);
    diner.setRotation(rotation);
    // The view position has to be turned by the new rotation before it is taken off, since it is
    // given in the diner's space. With no turn, a camera 2 to the right of the view position moves
    // the diner 2 to the right. The sum leaves out scale, so it counts on the diner being
    // unscaled.
    diner.setPosition(cameraPosition - rotation * kDinerViewPosition);
}

}  // namespace game
