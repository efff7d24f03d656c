#pragma once

// The renderer's shader sources, all in one place. They carry no version line: a variant's defines go in
// front of each, and shaderSource (gl_platform.cpp) puts the version line and precision qualifiers before
// that, the only difference between OpenGL 3.3 core and OpenGL ES 3.0 / WebGL 2, so the bodies keep to
// what GLSL ES 3.00 accepts. A uniform that both stages of a program declare is marked highp, as OpenGL
// ES wants the two declarations to match.
//
// Every mesh draw is instanced: up to INSTANCES copies of one mesh with one material, each with its own
// model and normal matrix, in one draw call.

namespace engine::shaders {

// Light is added up in linear light at the vertices (a gamma of 2: material colours arrive decoded,
// textures are decoded here), rolled off past white by a gentle tone curve and encoded back. On a
// software renderer a texture look-up costs as much as the rest of a pixel, so the pixels only do what
// cannot be done at the vertices: an untextured surface is coloured at its vertices, a textured one
// multiplies its texture by the light there. Surfaces are tessellated finely enough for the light, the
// key light's shadow and the point lights to be looked up at their vertices. Variants, fixed at compile
// time so nothing loops over lights that are off:
//   POINT_LIGHTS  0, 1, 2 or 4 point lights
//   SHADOWS       1 when the key light casts shadows onto the surface (a shadow map, four filtered taps a
//                 vertex spread over about the spacing of the vertices, so edges come out soft rather
//                 than following the grid)
//   TEXTURED      1 when the material has a texture
inline constexpr const char* kToneCurve = R"(
// Linear up to the knee, then a soft shoulder that reaches white at 1.6.
vec3 toneCurve(vec3 x) {
    const float knee = 0.7;
    const float shoulder = 1.0 / 0.45;
    vec3 over = max(x - knee, 0.0);
    return min(x, vec3(knee)) + over / (1.0 + over * shoulder);
}
)";

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModels[INSTANCES];
uniform mat3 uNormals[INSTANCES];
uniform mat4 uViewProjection;
// xy scale, zw offset.
uniform vec4 uUvTransform;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uRim;
// The way each light travels, and its colour times intensity.
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uFillDirection;
uniform vec3 uFillColor;
#if SHADOWS
uniform highp sampler2DShadow uShadowMap;
// World to shadow-map coordinates (xy in [0, 1], z the depth to compare).
uniform mat4 uShadowMatrix;
// How far a receiver is pushed along its normal before the look-up, against shadow acne.
uniform float uNormalOffset;
// 1 takes all the key light away in shadow, less leaves some.
uniform float uShadowStrength;
// Offsets of the four taps in shadow-map units.
uniform vec2 uShadowSpread;
#endif
#if POINT_LIGHTS > 0
uniform vec3 uPointPosition[POINT_LIGHTS];
uniform vec3 uPointColor[POINT_LIGHTS];
// 1 / range squared.
uniform float uPointFade[POINT_LIGHTS];
#endif
#if TEXTURED
out vec2 vUv;
out vec3 vLight;
#else
// Linear colour and alpha.
uniform highp vec4 uColor;
uniform vec3 uEmission;
out vec3 vColor;
#endif

#if SHADOWS
float keyLightReaching(vec3 world, vec3 n, float facing) {
    // Surfaces turned from the light need the larger push.
    vec3 at = (uShadowMatrix * vec4(world + n * (uNormalOffset * (2.0 - facing)), 1.0)).xyz;
    float lit = 0.25 * (texture(uShadowMap, at + vec3(uShadowSpread.x, uShadowSpread.y, 0.0)) +
                        texture(uShadowMap, at + vec3(-uShadowSpread.y, uShadowSpread.x, 0.0)) +
                        texture(uShadowMap, at + vec3(-uShadowSpread.x, -uShadowSpread.y, 0.0)) +
                        texture(uShadowMap, at + vec3(uShadowSpread.y, -uShadowSpread.x, 0.0)));
    return 1.0 - uShadowStrength * (1.0 - lit);
}
#endif

void main() {
    vec4 world = uModels[gl_InstanceID] * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormals[gl_InstanceID] * aNormal);
    float edge = 1.0 - max(dot(n, normalize(uEye - world.xyz)), 0.0);
    float facing = max(dot(n, -uKeyDirection), 0.0);
    vec3 key = uKeyColor * facing;
#if SHADOWS
    key *= keyLightReaching(world.xyz, n, facing);
#endif
    vec3 light = mix(uGround, uSky, n.y * 0.5 + 0.5) + uRim * (edge * edge * edge) + key +
                 uFillColor * max(dot(n, -uFillDirection), 0.0);
#if POINT_LIGHTS > 0
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = uPointPosition[i] - world.xyz;
        float distance2 = dot(toLight, toLight);
        // Smooth fall-off that reaches zero at the range.
        float fade = clamp(1.0 - distance2 * uPointFade[i], 0.0, 1.0);
        light += uPointColor[i] * (fade * fade * max(dot(n, toLight * inversesqrt(distance2 + 1e-8)), 0.0));
    }
#endif
#if TEXTURED
    vLight = light;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#else
    vColor = sqrt(toneCurve(uColor.rgb * light + uEmission));
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
uniform highp vec4 uColor;
uniform bool uOpaque;
#if TEXTURED
in vec2 vUv;
in vec3 vLight;
uniform sampler2D uTexture;
uniform vec3 uEmission;
#else
in vec3 vColor;
#endif

out vec4 fragColor;

void main() {
#if TEXTURED
    vec4 texel = texture(uTexture, vUv);
    vec3 rgb = sqrt(toneCurve(texel.rgb * texel.rgb * uColor.rgb * vLight + uEmission));
    float alpha = texel.a * uColor.a;
#else
    vec3 rgb = vColor;
    float alpha = uColor.a;
#endif
    fragColor = vec4(rgb, uOpaque ? 1.0 : alpha);
}
)";

// Unlit meshes and sprites, and the flat pass that the look's cost is measured against: the colour and
// texture as they are (TEXTURED as above).
inline constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

uniform mat4 uModels[INSTANCES];
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;

#if TEXTURED
out vec2 vUv;
#endif

void main() {
#if TEXTURED
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
    gl_Position = uViewProjection * (uModels[gl_InstanceID] * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kUnlitFragment = R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uOpaque;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif

out vec4 fragColor;

void main() {
#if TEXTURED
    vec4 albedo = texture(uTexture, vUv) * uColor;
#else
    vec4 albedo = uColor;
#endif
    fragColor = vec4(albedo.rgb + uEmission, uOpaque ? 1.0 : albedo.a);
}
)";

// The key light's shadow map: depth only.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;

uniform mat4 uModels[INSTANCES];
uniform mat4 uViewProjection;

void main() {
    gl_Position = uViewProjection * (uModels[gl_InstanceID] * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {
}
)";

// Particles and the screen overlay: positions already placed, colour per vertex, one texture.
inline constexpr const char* kQuadVertex = R"(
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

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::shaders
