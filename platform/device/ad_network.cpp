/*
 * Sorts ad formats into groups and gives the ad enums fixed names for text output. The functions
 * keep no state, and the names are string literals, so the returned pointers stay valid for the
 * whole run.
 */
#include "platform/device/ad_network.hpp"

namespace engine {

bool isFullScreen(AdFormat format) {
    // Tests for the docked formats, so a format added to the enum counts as full-screen until it
    // is listed here.
    return format != AdFormat::Banner && format != AdFormat::MediumRectangle;
}

bool isRewarded(AdFormat format) {
    // Lists the paying formats, so a new one pays nothing until it is added.
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

const char* adFormatName(AdFormat format) {
    // There is no default case, which lets compilers warn when an enumerator has no name here.
    // "Unknown" is left for values outside the enumerators, such as a bad cast.
    switch (format) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::RewardedInterstitial:
            return "RewardedInterstitial";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MediumRectangle:
            return "MediumRectangle";
    }
    return "Unknown";
}

const char* adErrorCodeName(AdErrorCode code) {
    // Built like adFormatName: a new code needs its own case.
    switch (code) {
        case AdErrorCode::None:
            return "None";
        case AdErrorCode::NoFill:
            return "NoFill";
        case AdErrorCode::NetworkError:
            return "NetworkError";
        case AdErrorCode::Timeout:
            return "Timeout";
        case AdErrorCode::InternalError:
            return "InternalError";
        case AdErrorCode::InvalidAdUnitId:
            return "InvalidAdUnitId";
        case AdErrorCode::NotInitialized:
            return "NotInitialized";
        case AdErrorCode::NotReady:
            return "NotReady";
        case AdErrorCode::AlreadyShowing:
            return "AlreadyShowing";
    }
    return "Unknown";
}

const char* adEventTypeName(AdEventType type) {
    // A new event type needs its own case here too.
    switch (type) {
        case AdEventType::Initialized:
            return "Initialized";
        case AdEventType::Loaded:
            return "Loaded";
        case AdEventType::LoadFailed:
            return "LoadFailed";
        case AdEventType::Displayed:
            return "Displayed";
        case AdEventType::DisplayFailed:
            return "DisplayFailed";
        case AdEventType::Clicked:
            return "Clicked";
        case AdEventType::Hidden:
            return "Hidden";
        case AdEventType::RevenuePaid:
            return "RevenuePaid";
        case AdEventType::RewardReceived:
            return "RewardReceived";
    }
    return "Unknown";
}

}  // namespace engine
