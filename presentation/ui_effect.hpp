#pragma once

namespace game {

// Lets a caller start and pause a user-interface effect without knowing its kind.
class IUiEffect {
public:
    virtual ~IUiEffect() = default;
    virtual void StartEffect() = 0;
    virtual void PauseEffect() = 0;
};

}  // namespace game
