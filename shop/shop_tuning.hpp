#pragma once

#include <array>
#include <cstdint>

namespace game {

// The diner shop's three catalogues, in the order of their rows and of the save record's lists, and when
// the diner is upgraded.
struct ShopTuning {
    struct Item {
        // The item's key: its button's and its model's name.
        const char* name;
        // What its button says.
        const char* label;
        std::int32_t price;
    };

    static constexpr std::array<Item, 4> kTables{{
        {"ChromeTables", "Chrome", 150},
        {"WoodTables", "Wood", 220},
        {"BoothTables", "Booths", 300},
        {"MarbleTables", "Marble", 400},
    }};
    static constexpr std::array<Item, 6> kDecorations{{
        {"PottedPlant", "Plant", 80},
        {"WallClock", "Clock", 100},
        {"Painting", "Painting", 120},
        {"PendantLamps", "Lamps", 150},
        {"NeonSign", "Neon", 200},
        {"Jukebox", "Jukebox", 300},
    }};
    static constexpr std::array<Item, 4> kFloors{{
        {"CheckerFloor", "Checker", 120},
        {"AisleRunner", "Runner", 60},
        {"RedRug", "Rug", 100},
        {"WoodDeck", "Deck", 180},
    }};

    // Collecting the payout of this many paid customers upgrades the messy diner to the clean one.
    static constexpr std::int32_t kUpgradeAfterPaidCustomers = 3;
};

}  // namespace game
