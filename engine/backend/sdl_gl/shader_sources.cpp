#include "engine/backend/sdl_gl/shader_sources.h"

namespace engine::shaders {

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// One program for every surface, picked by uShading (engine::Shading: 0 lit, 1 unlit, 2 board),
// so drawing never switches programs between renderers.
//
// Lit: soft light from above, a little to the upper left of the screen and toward the viewer.
// Wrapped diffuse keeps the shadow side from going dark, the sky/ground ambient gives rounded
// bodies their volume from straight above, and a light rim separates bodies lying over each other.
//
// Board: the main colour in the middle fading to the secondary colour toward the edges, with a
// faint grid of one world unit in the secondary colour, antialiased by its width on screen.
const char* const kSurfaceFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uSecondaryColor;
uniform vec3 uEye;
uniform vec3 uViewDirection;
uniform float uOrthographic;
uniform int uShading;
out vec4 fragColor;
const vec3 kLight = vec3(-0.3, 0.86, 0.41);

vec4 Lit(vec4 base) {
    vec3 n = normalize(vNormal);
    vec3 v = uOrthographic > 0.5 ? -uViewDirection : normalize(uEye - vWorld);
    // Seen from behind (thin pieces, open meshes): light the side that faces us.
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    float wrap = 0.5;
    float diffuse = clamp((dot(n, kLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.42, 0.40, 0.48), vec3(0.62, 0.64, 0.70), sky);
    vec3 h = normalize(kLight + v);
    float specular = pow(max(dot(n, h), 0.0), 40.0) * 0.25;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * 0.3;
    vec3 lit = base.rgb * (ambient + diffuse * 0.62);
    lit += vec3(specular) + rim * mix(base.rgb, vec3(1.0), 0.6);
    return vec4(min(lit, vec3(1.0)), base.a);
}

vec4 Board(vec4 tint) {
    vec2 d = vUv - vec2(0.5);
    float vignette = smoothstep(0.2, 0.75, length(d));
    vec3 color = mix(uColor.rgb, uSecondaryColor.rgb, vignette * 0.55);
    vec2 cell = vWorld.xz;
    vec2 width = max(fwidth(cell), vec2(1e-4));
    vec2 distance = abs(fract(cell + 0.5) - 0.5) / width;
    float line = 1.0 - clamp(min(distance.x, distance.y) - 0.5, 0.0, 1.0);
    color = mix(color, uSecondaryColor.rgb, line * 0.16);
    return vec4(color, uColor.a) * tint;
}

void main() {
    if (uShading == 1) {
        fragColor = uColor * vColor;
    } else if (uShading == 2) {
        fragColor = Board(vColor);
    } else {
        fragColor = Lit(uColor * vColor);
    }
}
)";

}  // namespace engine::shaders
