#pragma once

namespace game {

// Moments of the customer cycle that the scene dresses with effects: a camera move or shake, a flash, a
// line of text, the customer's reaction. Listeners only present them; the cycle never waits on them.
enum class KitchenCue {
    // The flip tap: in the green the pancake is tossed golden, elsewhere burnt.
    RightFlip,
    WrongFlip,
    // The toss is over; the pan carries the pancake to the plate.
    PancakeToPlate,
    // Serve: the plate leaves the kitchen for the counter.
    PlateSent,
    // The served plate is in front of the customer and judged (CorrectItemCount says how well).
    PlateJudged,
    // A verdict row popped up with the angry face.
    AngryVerdict,
    // A payout went into the balance.
    CoinsPaid,
    // The line turns over: the served or refused customer leaves and the next one steps up.
    NextCustomer,
};

}  // namespace game
