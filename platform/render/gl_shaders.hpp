#pragma once

// GLSL 330 core sources of the renderer's two programs.

namespace engine::shaders {

// Meshes and sprites: world-space lighting from an ambient term, up to two directional lights and up
// to eight point lights; unlit draws (sprites) take the colour and texture as they are.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
// xy scale, zw offset.
uniform vec4 uUvTransform;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uLit;
uniform bool uOpaque;
uniform vec3 uAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[2];
uniform vec3 uDirectionalColor[2];
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];

out vec4 fragColor;

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    vec3 rgb = albedo.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uDirectionalCount; ++i) {
            light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
        }
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPosition[i] - vWorldPosition;
            float distance = length(toLight);
            // Smooth fall-off that reaches zero at the range.
            float fade = clamp(1.0 - (distance * distance) / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
            light += uPointColor[i] * fade * fade * max(dot(n, toLight / max(distance, 1e-4)), 0.0);
        }
        rgb *= light;
    }
    fragColor = vec4(rgb + uEmission, uOpaque ? 1.0 : albedo.a);
}
)";

// The flat pass: the material's colour and texture with no light at all.
inline constexpr const char* kFlatFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform bool uOpaque;

out vec4 fragColor;

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
    fragColor = vec4(albedo.rgb, uOpaque ? 1.0 : albedo.a);
}
)";

// Particles and the screen overlay: positions already placed, colour per vertex, one texture.
inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::shaders
