#include "engine/backend/sdl_gl/shader_sources.h"

#include "engine/backend/sdl_gl/bone_texture.h"

namespace engine::shaders {

// Every draw is instanced: each instance brings its model matrix, material and depth layer as
// attributes (engine::InstanceData). A skinned body is placed by its bones, read from the bone
// texture from its first bone on: each vertex blends up to four bones by its weights, and a
// vertex without weights rides with the model matrix. Bone indexes come as floats, which every
// GLES 3.0 driver reads as attributes.
//
// Each sorting order of the frame is a depth layer with its own slice of the depth range,
// higher layers nearer, so a higher order lies over a lower one wherever they cross while each
// body still hides its own far side (see engine::DrawPlan). uDepth holds the frame's nearest
// depth (normalised device z), one over the span of its depths, and the number of layers.
//
// The programs are built per kind of surface (see ShaderDefines): a software rasteriser runs
// every branch of a shader for every pixel, so one program for all would make the board pay
// for the bodies' lighting and every body for all the patterns. With KNOTTED_SHADOW the surface
// is flattened onto the plane y = shadow.y and moved by shadow.xz for its drop shadow, passing
// on only its normal: such a rasteriser keeps every output of every triangle of a frame until
// it draws them, so each program hands on only what its surface needs.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBoneIndex;
layout(location = 5) in vec4 aBoneWeight;
layout(location = 6) in vec4 iModel0;
layout(location = 7) in vec4 iModel1;
layout(location = 8) in vec4 iModel2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iSecondary;
layout(location = 11) in vec4 iPatternColor;
layout(location = 12) in vec4 iGlow;
layout(location = 13) in vec4 iParams;
layout(location = 14) in vec4 iShadow;
uniform mat4 uViewProjection;
uniform vec3 uDepth;
uniform vec3 uEye;
uniform vec3 uViewDirection;
uniform float uOrthographic;
#if KNOTTED_SKINNED
uniform highp sampler2D uBones;
#endif
#ifdef KNOTTED_SHADOW
const float kShadowSpread = 0.12;
#endif
#if defined(KNOTTED_SHADOW) || KNOTTED_SHADING == 0
out vec3 vNormal;
#endif
#ifndef KNOTTED_SHADOW
out vec4 vColor;
flat out vec4 vBase;
#if KNOTTED_SHADING == 0
out vec3 vView;
#endif
#if KNOTTED_SHADING != 1
out vec3 vWorld;
#endif
#if KNOTTED_SHADING != 1
out vec2 vUv;
flat out vec4 vExtra;
#endif
#if KNOTTED_PATTERN != 0 && KNOTTED_SHADING != 1
flat out vec4 vPatternColor;
#endif
#if KNOTTED_PATTERN < 0 && KNOTTED_SHADING != 1
flat out int vPattern;
#endif
#endif

#if KNOTTED_SKINNED
// The bone texture's layout, as engine::BoneTexture lays it out.
const int kBonesPerRow = KNOTTED_BONES_PER_ROW;
const int kTexelsPerBone = KNOTTED_TEXELS_PER_BONE;
vec4 BoneRow(int bone, int row) {
    return texelFetch(uBones,
                      ivec2((bone % kBonesPerRow) * kTexelsPerBone + row, bone / kBonesPerRow), 0);
}
#endif

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 r0 = iModel0;
    vec4 r1 = iModel1;
    vec4 r2 = iModel2;
    vec3 normal;
#if KNOTTED_SKINNED
    // A vertex without weights has its bones at weight 0 and rides with the model matrix. Bodies
    // whose vertices lean on two bones at most read only those two.
    float rigid = 1.0 - dot(aBoneWeight, vec4(1.0));
    ivec4 b = ivec4(aBoneIndex) + int(iParams.w);
    r0 = BoneRow(b.x, 0) * aBoneWeight.x + BoneRow(b.y, 0) * aBoneWeight.y + iModel0 * rigid;
    r1 = BoneRow(b.x, 1) * aBoneWeight.x + BoneRow(b.y, 1) * aBoneWeight.y + iModel1 * rigid;
    r2 = BoneRow(b.x, 2) * aBoneWeight.x + BoneRow(b.y, 2) * aBoneWeight.y + iModel2 * rigid;
#if KNOTTED_SKINNED > 2
    r0 += BoneRow(b.z, 0) * aBoneWeight.z + BoneRow(b.w, 0) * aBoneWeight.w;
    r1 += BoneRow(b.z, 1) * aBoneWeight.z + BoneRow(b.w, 1) * aBoneWeight.w;
    r2 += BoneRow(b.z, 2) * aBoneWeight.z + BoneRow(b.w, 2) * aBoneWeight.w;
#endif
    normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
#else
    // Normals go by the inverse transpose, which is the cofactor matrix over the determinant;
    // only its sign matters once the normal is normalised.
    vec3 c0 = vec3(r0.x, r1.x, r2.x);
    vec3 c1 = vec3(r0.y, r1.y, r2.y);
    vec3 c2 = vec3(r0.z, r1.z, r2.z);
    vec3 x = cross(c1, c2);
    float turn = dot(c0, x) < 0.0 ? -1.0 : 1.0;
    normal = turn * (aNormal.x * x + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1));
#endif
    vec4 world = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
#if defined(KNOTTED_SHADOW) || KNOTTED_SHADING == 0
    vNormal = normal;
#endif
#ifdef KNOTTED_SHADOW
    // Spread past the silhouette, so that the shadow shows on both sides of a body lying over
    // another, not only where it drifts.
    world.xz += iShadow.xz + normalize(normal).xz * kShadowSpread;
    world.y = iShadow.y;
#else
    vColor = aColor;
    vBase = iColor;
#if KNOTTED_SHADING == 0
    // Toward the viewer; from a point it changes linearly across a triangle, so it interpolates
    // exactly.
    vView = uOrthographic > 0.5 ? -uViewDirection : uEye - world.xyz;
#endif
#if KNOTTED_SHADING != 1
    vWorld = world.xyz;
#endif
#if KNOTTED_SHADING != 1
    vUv = aUv;
    // The board takes its secondary colour where lit surfaces take their glow.
    vExtra = KNOTTED_SHADING == 2 ? iSecondary : iGlow;
#endif
#if KNOTTED_PATTERN != 0 && KNOTTED_SHADING != 1
    vPatternColor = iPatternColor;
#endif
#if KNOTTED_PATTERN < 0 && KNOTTED_SHADING != 1
    vPattern = int(iParams.y);
#endif
#endif
    vec4 clip = uViewProjection * world;
    float within = (clip.z / clip.w - uDepth.x) * uDepth.y;
    float depth = (uDepth.z - 1.0 - iParams.z + within) / uDepth.z;
    clip.z = (2.0 * depth - 1.0) * clip.w;
    gl_Position = clip;
}
)";

// A drop shadow, drawn over everything of lower sorting orders and under its own: only the upper
// half of a surface darkens the plane, softly toward its outline.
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

// One program per shading (engine::Shading: 0 lit, 1 unlit, 2 board) and pattern (0 none, -1
// whichever the instance names, 1.. that one).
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
in vec4 vColor;
flat in vec4 vBase;
#if KNOTTED_SHADING == 0
in vec3 vNormal;
in vec3 vView;
#endif
#if KNOTTED_SHADING != 1
in vec3 vWorld;
in vec2 vUv;
flat in vec4 vExtra;
#endif
#if KNOTTED_PATTERN != 0 && KNOTTED_SHADING != 1
flat in vec4 vPatternColor;
#endif
#if KNOTTED_PATTERN < 0 && KNOTTED_SHADING != 1
flat in int vPattern;
#define PATTERN vPattern
#else
#define PATTERN KNOTTED_PATTERN
#endif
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

// How much of pattern p (engine::Pattern) covers the point q, in cells of one unit. With a
// constant p the compiler keeps only that pattern.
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

#if KNOTTED_SHADING == 0
vec4 Lit(vec4 base) {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(vView);
    // Seen from behind (thin pieces, open meshes): light the side that faces us.
    if (dot(n, v) < 0.0) {
        n = -n;
    }
    float wrap = 0.5;
    float diffuse = clamp((dot(n, kLight) + wrap) / (1.0 + wrap), 0.0, 1.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.42, 0.40, 0.48), vec3(0.62, 0.64, 0.70), sky);
    vec3 h = normalize(kLight + v);
    // Powers by multiplying: a software rasteriser pays dearly for pow.
    float s2 = max(dot(n, h), 0.0);
    s2 *= s2;
    float s8 = s2 * s2;
    s8 *= s8;
    float s32 = s8 * s8;
    s32 *= s32;
    float specular = s32 * s8 * 0.25;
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
    float away = 1.0 - facing;
    float edge = away * sqrt(away);
    lit = mix(lit, vExtra.rgb, vExtra.a * (0.3 + 0.7 * edge));
    return vec4(lit, base.a);
}
#endif

void main() {
#if KNOTTED_SHADING == 1
    fragColor = vBase * vColor;
#elif KNOTTED_SHADING == 2
    vec2 d = vUv - vec2(0.5);
    float vignette = smoothstep(0.2, 0.75, length(d));
    vec3 color = mix(vBase.rgb, vExtra.rgb, vignette * 0.55);
#if KNOTTED_PATTERN != 0
    // The grid keeps cells of one world unit; the other figures read better at two.
    vec2 cell = vWorld.xz * (PATTERN == 1 ? 1.0 : 0.5);
    color = mix(color, vPatternColor.rgb, PatternMask(PATTERN, cell) * vPatternColor.a);
#endif
    fragColor = vec4(color, vBase.a) * vColor;
#else
    vec4 base = vBase * vColor;
#if KNOTTED_PATTERN != 0
    // Around the body (u) a cell is about as wide as it is long (v runs one unit per unit).
    float mask = PatternMask(PATTERN, vec2(vUv.x * 3.0, vUv.y));
    base.rgb = mix(base.rgb, vPatternColor.rgb, mask * vPatternColor.a);
#endif
    fragColor = Lit(base);
#endif
}
)";

// One triangle over the whole screen, made from the vertex number.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edge smoothing over the finished picture (FXAA in a compact form): the brightness of each
// pixel and its four neighbours gives the direction of an edge through it, and the picture is
// blended along that direction, up to four pixels out, unless the blend leaves the brightness
// range around the pixel; flat areas come out unchanged. Seven fetches, five of them plain
// texel reads, and no early exit: a software rasteriser runs every pixel through the whole
// shader anyway, and filtered reads cost it the most.
const char* const kFxaaFragment = R"(
in vec2 vUv;
uniform sampler2D uImage;
uniform vec2 uTexelSize;
out vec4 fragColor;
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 4.0;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec4 center = texelFetch(uImage, at, 0);
    float n = Luma(texelFetchOffset(uImage, at, 0, ivec2(0, 1)).rgb);
    float s = Luma(texelFetchOffset(uImage, at, 0, ivec2(0, -1)).rgb);
    float w = Luma(texelFetchOffset(uImage, at, 0, ivec2(-1, 0)).rgb);
    float e = Luma(texelFetchOffset(uImage, at, 0, ivec2(1, 0)).rgb);
    float m = Luma(center.rgb);
    float lo = min(m, min(min(n, s), min(w, e)));
    float hi = max(m, max(max(n, s), max(w, e)));
    vec2 dir = vec2(-(n - s), w - e);
    float reduce = max((n + s + w + e) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexelSize;
    vec3 blend = 0.5 * (texture(uImage, vUv - dir * (1.0 / 6.0)).rgb +
                        texture(uImage, vUv + dir * (1.0 / 6.0)).rgb);
    float lb = Luma(blend);
    fragColor = vec4(lb < lo || lb > hi ? center.rgb : blend, center.a);
}
)";

std::string ShaderDefines(const SurfaceVariant& variant) {
    std::string defines;
    if (variant.shadow) {
        defines += "#define KNOTTED_SHADOW 1\n";
    }
    defines += "#define KNOTTED_SKINNED " + std::to_string(variant.bones) + "\n";
    defines += "#define KNOTTED_SHADING " + std::to_string(variant.shading) + "\n";
    defines += "#define KNOTTED_PATTERN " + std::to_string(variant.pattern) + "\n";
    defines += "#define KNOTTED_BONES_PER_ROW " + std::to_string(BoneTexture::kBonesPerRow) + "\n";
    defines +=
        "#define KNOTTED_TEXELS_PER_BONE " + std::to_string(BoneTexture::kTexelsPerBone) + "\n";
    return defines;
}

}  // namespace engine::shaders
