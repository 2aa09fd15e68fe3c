#include "engine/backend/sdl_gl/shader_sources.h"

namespace engine::shaders {

// Skinned bodies (uSkinned 1) are placed here from their bone matrices: each vertex blends up
// to four bones by its weights; a vertex without weights rides with uModel. Bone indexes come as
// floats, which every GLES 3.0 driver reads as attributes.
//
// Built a second time with KNOTTED_SHADOW for drop shadows: the surface flattened onto the plane
// y = uShadow.y and moved by uShadow.xz, passing on only its normal. A software rasteriser keeps
// every output of every triangle of a frame until it draws them, so the shadow pass, which needs
// only which way a surface faces, carries one output instead of four.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform int uSkinned;
layout(std140) uniform Bones {
    mat4 uBones[KNOTTED_MAX_BONES];
};
out vec3 vNormal;
#ifdef KNOTTED_SHADOW
uniform vec3 uShadow;
const float kShadowSpread = 0.12;
#else
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
#endif
void main() {
    vec4 world;
    vec3 normal;
    float weights = dot(aBoneWeight, vec4(1.0));
    if (uSkinned == 1 && weights > 0.0) {
        mat4 m = uBones[int(aBoneIndex.x)] * aBoneWeight.x +
                 uBones[int(aBoneIndex.y)] * aBoneWeight.y +
                 uBones[int(aBoneIndex.z)] * aBoneWeight.z +
                 uBones[int(aBoneIndex.w)] * aBoneWeight.w;
        world = m * vec4(aPosition, 1.0);
        normal = mat3(m) * aNormal;
    } else {
        world = uModel * vec4(aPosition, 1.0);
        normal = uNormalMatrix * aNormal;
    }
    vNormal = normal;
#ifdef KNOTTED_SHADOW
    // Spread past the silhouette, so that the shadow shows on both sides of a body lying over
    // another, not only where it drifts.
    world.xz += uShadow.xz + normal.xz * kShadowSpread;
    world.y = uShadow.y;
#else
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
#endif
    gl_Position = uViewProjection * world;
}
)";

// A drop shadow, drawn before the renderers of a sorting order onto everything already drawn
// under them: only the upper half of a surface darkens the plane, softly toward its outline.
const char* const kShadowFragment = R"(
in vec3 vNormal;
out vec4 fragColor;
const vec4 kShadow = vec4(0.20, 0.11, 0.30, 0.42);
void main() {
    float up = normalize(vNormal).y;
    if (up < 0.02) {
        discard;
    }
    fragColor = vec4(kShadow.rgb, kShadow.a * smoothstep(0.02, 0.45, up));
}
)";

// One program for every surface, picked by uShading (engine::Shading: 0 lit, 1 unlit, 2 board),
// so drawing never switches programs between renderers.
//
// Lit: soft light from above, a little to the upper left of the screen and toward the viewer.
// Wrapped diffuse keeps the shadow side from going dark, the sky/ground ambient gives rounded
// bodies their volume from straight above, and a dark outline separates bodies lying over each
// other.
//
// Board: the main colour in the middle fading to the secondary colour toward the edges.
//
// Glow: a flash or outline pulse over lit surfaces, strongest where they turn away from view.
//
// Patterns (engine::Pattern) lie over lit bodies in their uv and over the board in world units,
// in the pattern colour with its alpha as strength, antialiased by their size on screen.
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
uniform int uPattern;
uniform vec4 uPatternColor;
uniform vec4 uGlowColor;
out vec4 fragColor;
const vec3 kLight = vec3(-0.3, 0.86, 0.41);
const float kOutline = 0.07;

// A band of half width w around every whole x, antialiased by how fast x changes on screen.
float Band(float x, float w) {
    float d = abs(fract(x + 0.5) - 0.5);
    float a = max(fwidth(x), 1e-4);
    return 1.0 - smoothstep(w - a, w + a, d);
}

// A filled shape inside each cell: distance d from the shape's edge in cell units (negative
// inside), antialiased against the cell's size on screen.
float Fill(float d, vec2 q) {
    float a = max(max(fwidth(q.x), fwidth(q.y)), 1e-4);
    return 1.0 - smoothstep(-a, a, d);
}

// How much of pattern p (engine::Pattern) covers the point q, in cells of one unit.
float PatternMask(int p, vec2 q) {
    vec2 f = fract(q) - 0.5;
    if (p == 1) {
        return max(Band(q.x, 0.02), Band(q.y, 0.02));
    } else if (p == 2) {
        return Band(q.x + q.y, 0.18);
    } else if (p == 3) {
        return Fill(length(f) - 0.24, q);
    } else if (p == 4) {
        return Band(q.y, 0.1);
    } else if (p == 5) {
        return Band(q.y - abs(f.x) * 0.8, 0.12);
    } else if (p == 6) {
        vec2 s = step(vec2(0.5), fract(q));
        return abs(s.x - s.y);
    } else if (p == 7) {
        return Band(q.y + 0.18 * sin(q.x * 6.2831853), 0.12);
    } else if (p == 8) {
        return Fill(abs(f.x) + abs(f.y) - 0.26, q);
    }
    return 0.0;
}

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
    vec3 lit = base.rgb * (ambient + diffuse * 0.62);
    lit += vec3(specular);
    lit = min(lit, vec3(1.0));
    // An outline in the surface's own deep shade, kOutline world units wide and never under a
    // pixel: near the silhouette the facing grows with the square root of the distance from it,
    // so the facing over twice its change per pixel counts pixels from the edge. Where a body
    // passes over another, its outline runs unbroken across the one below.
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float fromEdge = facing / max(2.0 * fwidth(facing), 1e-4);
    float width = max(kOutline / max(length(fwidth(vWorld.xz)), 1e-5), 1.0);
    float outline = (1.0 - smoothstep(width - 0.75, width + 0.75, fromEdge)) *
                    (1.0 - smoothstep(0.55, 0.75, facing));
    lit = mix(lit, base.rgb * 0.36, outline);
    // The glow tints the whole surface a little and its outline strongly.
    float edge = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 1.5);
    lit = mix(lit, uGlowColor.rgb, uGlowColor.a * (0.3 + 0.7 * edge));
    return vec4(lit, base.a);
}

vec4 Board(vec4 tint) {
    vec2 d = vUv - vec2(0.5);
    float vignette = smoothstep(0.2, 0.75, length(d));
    vec3 color = mix(uColor.rgb, uSecondaryColor.rgb, vignette * 0.55);
    // The grid keeps cells of one world unit; the other figures read better at two.
    vec2 cell = vWorld.xz * (uPattern == 1 ? 1.0 : 0.5);
    color = mix(color, uPatternColor.rgb, PatternMask(uPattern, cell) * uPatternColor.a);
    return vec4(color, uColor.a) * tint;
}

void main() {
    if (uShading == 1) {
        fragColor = uColor * vColor;
    } else if (uShading == 2) {
        fragColor = Board(vColor);
    } else {
        vec4 base = uColor * vColor;
        // Around the body (u) a cell is about as wide as it is long (v runs one unit per unit).
        float mask = PatternMask(uPattern, vec2(vUv.x * 3.0, vUv.y));
        base.rgb = mix(base.rgb, uPatternColor.rgb, mask * uPatternColor.a);
        fragColor = Lit(base);
    }
}
)";

}  // namespace engine::shaders
