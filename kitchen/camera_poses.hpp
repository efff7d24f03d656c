#pragma once

#include "platform/core/math.hpp"

// Where the kitchen flow puts the game camera. Positions are world metres, rotations world Euler degrees.
namespace game::CameraPoses {

// The counter with the customers; also the camera's pose at scene start.
inline constexpr engine::Vec3 CounterPosition{0.8f, 1.030993f, 1.684223f};
inline constexpr engine::Vec3 CounterRotation{31.0f, 180.0f, 0.07f};
inline constexpr float CounterSeconds = 0.25f;

// Entering the kitchen moves x only.
inline constexpr float KitchenEntryX = 35.0f;
inline constexpr float KitchenEntrySeconds = 0.25f;

// Filling and flipping move z only.
inline constexpr float FillingZ = 2.09f;
inline constexpr engine::Vec3 FillingRotation{28.108f, 180.0f, 0.0f};
inline constexpr float FlippingZ = 3.414223f;
inline constexpr engine::Vec3 FlippingRotation{5.408f, 180.0f, 0.0f};
inline constexpr float StageViewSeconds = 0.5f;

// The plate view is the position of the scene's CameraNewPos marker; the rotation is kept.
inline constexpr float PlateSeconds = 1.0f;

inline constexpr engine::Vec3 ToppingPosition{32.58f, 1.84f, 1.81f};
inline constexpr engine::Vec3 ToppingRotation{40.43f, 180.0f, 0.0f};

}  // namespace game::CameraPoses
