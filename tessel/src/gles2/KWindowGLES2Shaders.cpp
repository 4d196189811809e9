// The shader texts of the ES 2.0 window's built-in programs.

#include "KWindowGLES2Shaders.h"

#include <string>

// Supplies the vertex and fragment texts that the window compiles pair by pair. The 2D texts are
// fixed literals, their vertex halves put together with the two macros below; the 3D vertex text
// is generated on first use, because its eight light slots differ only in their number. Names tie
// everything together: attributes must match the bindings in createProgram, uniforms the list in
// uniformNames, and a varying needs the same type in both halves of its pair.
#define K_SHADER_MATRICES                                                                                         \
    "uniform mat4 tessel_u_mProjection;\n"                                                                        \
    "uniform mat4 tessel_u_mModelView;\n"                                                                         \
    "attribute vec4 tessel_a_position;\n"
// Works from right to left: the model-view is applied to the vertex first, the projection last. It
// has to be a macro, since only literals are joined by standing next to each other.
#define K_SHADER_POSITION "gl_Position = tessel_u_mProjection * tessel_u_mModelView * tessel_a_position;\n"

// A const object at namespace scope is private to its source file by default; the extern
// declarations in the included header are what let other files link to these pointers.
const char *const g_lpszVertexShaderSolid2d = K_SHADER_MATRICES
    "attribute vec4 tessel_a_color;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "void main() {\n" K_SHADER_POSITION "  tessel_v_color = tessel_a_color;\n"
    "}\n";

const char *const g_lpszFragmentShaderSolid2d = "varying lowp vec4 tessel_v_color;\n"
                                                "void main() {\n"
                                                "  gl_FragColor = tessel_v_color;\n"
                                                "}\n";

const char *const g_lpszVertexShaderTex2d = K_SHADER_MATRICES
    "attribute vec2 tessel_a_uv;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "void main() {\n" K_SHADER_POSITION "  tessel_v_uv = tessel_a_uv;\n"
    "}\n";

const char *const g_lpszFragmentShaderTex2d = "uniform sampler2D tessel_u_texSampler;\n"
                                              "varying mediump vec2 tessel_v_uv;\n"
                                              "void main() {\n"
                                              "  gl_FragColor = texture2D(tessel_u_texSampler, tessel_v_uv);\n"
                                              "}\n";

const char *const g_lpszVertexShaderTexColor2d = K_SHADER_MATRICES
    "attribute vec2 tessel_a_uv;\n"
    "attribute vec4 tessel_a_color;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "void main() {\n" K_SHADER_POSITION "  tessel_v_uv = tessel_a_uv;\n"
    "  tessel_v_color = tessel_a_color;\n"
    "}\n";

// The vertex colour scales the texel in all four channels, so opaque white leaves the texture
// unchanged and an alpha of 0.5 halves its alpha.
const char *const g_lpszFragmentShaderTexColor2d =
    "uniform sampler2D tessel_u_texSampler;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "void main() {\n"
    "  gl_FragColor = tessel_v_color * texture2D(tessel_u_texSampler, tessel_v_uv);\n"
    "}\n";

// Shares the text of the plain textured and coloured program, as the two differ only in the
// fragment half. It must stay below that definition, because initialisers in one file run from top
// to bottom.
const char *const g_lpszVertexShaderTexColorAlphaTest2d = g_lpszVertexShaderTexColor2d;

// ES 2.0 has no fixed-function alpha test, so the shader discards the fragment itself, which also
// keeps it out of the depth buffer. The test is on the tinted alpha and is strict: with a minimum
// of 0.5, an alpha of 0.5 is drawn and 0.25 is dropped.
const char *const g_lpszFragmentShaderTexColorAlphaTest2d =
    "uniform sampler2D tessel_u_texSampler;\n"
    "uniform lowp float tessel_u_minAlpha;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "void main() {\n"
    "  lowp vec4 c = tessel_v_color * texture2D(tessel_u_texSampler, tessel_v_uv);\n"
    "  if (c.a < tessel_u_minAlpha) discard;\n"
    "  gl_FragColor = c;\n"
    "}\n";

const char *const g_lpszVertexShaderTexMaskedAlphaTest2d = K_SHADER_MATRICES
    "attribute vec2 tessel_a_uv;\n"
    "attribute vec2 tessel_a_uv2;\n"
    "attribute vec4 tessel_a_color;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "varying mediump vec2 tessel_v_uv2;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "void main() {\n" K_SHADER_POSITION "  tessel_v_uv = tessel_a_uv;\n"
    "  tessel_v_uv2 = tessel_a_uv2;\n"
    "  tessel_v_color = tessel_a_color;\n"
    "}\n";

// The second texture multiplies colour as well as alpha, and the test sees the final product:
// vertex alpha 1.0, texel 0.8 and mask 0.5 give 0.4, which a minimum of 0.5 discards. Each sampler
// uniform holds a texture unit number, so the two need different units to read different textures.
const char *const g_lpszFragmentShaderTexMaskedAlphaTest2d =
    "uniform sampler2D tessel_u_texSampler;\n"
    "uniform sampler2D tessel_u_texSampler2;\n"
    "uniform lowp float tessel_u_minAlpha;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "varying mediump vec2 tessel_v_uv2;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "void main() {\n"
    "  lowp vec4 m = tessel_v_color * texture2D(tessel_u_texSampler, tessel_v_uv)\n"
    "              * texture2D(tessel_u_texSampler2, tessel_v_uv2);\n"
    "  if (m.a < tessel_u_minAlpha) discard;\n"
    "  gl_FragColor = m;\n"
    "}\n";

// Light scales only the colour; alpha passes through, so lighting never changes how transparent a
// surface is. With the texture map off, the sampler is not read and the vertex colour stands
// alone.
const char *const g_lpszFragmentShader3d =
    "uniform bool tessel_u_enable3dTexMap;\n"
    "uniform sampler2D tessel_u_texSampler;\n"
    "varying mediump vec2 tessel_v_uv;\n"
    "varying lowp vec4 tessel_v_color;\n"
    "varying lowp vec3 tessel_v_light;\n"
    "void main() {\n"
    "  lowp vec4 c = tessel_v_color;\n"
    "  if (tessel_u_enable3dTexMap) c = c * texture2D(tessel_u_texSampler, tessel_v_uv);\n"
    "  gl_FragColor = vec4(c.rgb * tessel_v_light, c.a);\n"
    "}\n";

// The text is built on the first call and kept in a static string, so the returned pointer stays
// valid afterwards and must not be freed.
const char *getVertexShader3d() {
    static const std::string g_szShader = [] {
        std::string s = K_SHADER_MATRICES
            "attribute vec2 tessel_a_uv;\n"
            "attribute vec4 tessel_a_color;\n"
            "attribute vec3 tessel_a_normal;\n"
            "uniform bool tessel_u_enable3dLights;\n"
            "uniform vec3 tessel_u_ambient3dColor;\n"
            "uniform vec3 tessel_u_3dMatDiffuse;\n"
            "varying mediump vec2 tessel_v_uv;\n"
            "varying lowp vec4 tessel_v_color;\n"
            "varying lowp vec3 tessel_v_light;\n";
        // Slots count from 1 to 8, as in uniformNames; changing the number of slots means changing
        // both loops here and the one there. The enable flags are false after linking until they
        // are set, so an untouched slot adds no light.
        for (int i = 1; i <= 8; i++) {
            std::string n = std::to_string(i);
            s += "uniform bool tessel_u_enable3dPointLight" + n + ";\n";
            s += "uniform bool tessel_u_enable3dDirLight" + n + ";\n";
            s += "uniform vec3 tessel_u_3dLightVector" + n + ";\n";
            s += "uniform vec3 tessel_u_3dLightAttenuation" + n + ";\n";
            s += "uniform vec3 tessel_u_3dLightColor" + n + ";\n";
        }
        // The texture coordinates and colour are written before the early return, because the
        // unlit path needs them too. Its light of 1.0 leaves the fragment colour as it is. The
        // position p is in eye space, so point light positions must be given in eye space as well.
        // A zero normal is left alone, since normalising it would divide by zero.
        s += "void main() {\n"
             "  vec4 p = tessel_u_mModelView * tessel_a_position;\n"
             "  gl_Position = tessel_u_mProjection * p;\n"
             "  tessel_v_uv = tessel_a_uv;\n"
             "  tessel_v_color = tessel_a_color;\n"
             "  if (!tessel_u_enable3dLights) {\n"
             "    tessel_v_light = vec3(1.0);\n"
             "    return;\n"
             "  }\n"
             // Normals turn with the model-view but do not move with it.
             "  vec3 n = (tessel_u_mModelView * vec4(tessel_a_normal, 0.0)).xyz;\n"
             "  if (dot(n, n) > 0.0) n = normalize(n);\n"
             "  vec3 light = tessel_u_ambient3dColor;\n"
             "  vec3 d;\n"
             "  float k;\n";
        // A directional vector points towards the light and is not normalised, so its length
        // scales the brightness. For a point light, k is constant + linear * distance + quadratic
        // * distance squared: attenuation (1, 0, 0.25) at distance 2 gives 1 + 0 + 1 = 2, half the
        // light. The guards skip a division by zero and a light lying exactly on the vertex.
        for (int i = 1; i <= 8; i++) {
            std::string n = std::to_string(i);
            s += "  if (tessel_u_enable3dDirLight" + n + ")\n"
                 "    light += max(dot(n, tessel_u_3dLightVector" + n + "), 0.0) * tessel_u_3dLightColor" + n +
                 " * tessel_u_3dMatDiffuse;\n"
                 "  if (tessel_u_enable3dPointLight" + n + ") {\n"
                 "    d = tessel_u_3dLightVector" + n + " - p.xyz;\n"
                 "    k = dot(vec3(1.0, length(d), dot(d, d)), tessel_u_3dLightAttenuation" + n + ");\n"
                 "    if (k > 0.0 && dot(d, d) > 0.0)\n"
                 "      light += max(dot(n, normalize(d)), 0.0) / k * tessel_u_3dLightColor" + n +
                 " * tessel_u_3dMatDiffuse;\n"
                 "  }\n";
        }
        s += "  tessel_v_light = light;\n"
             "}\n";
        return s;
    }();
    return g_szShader.c_str();
}
