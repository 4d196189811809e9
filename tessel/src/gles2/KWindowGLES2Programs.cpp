// Building the ES 2.0 window's programs: compile, bind attributes, link, look up uniforms.

#include "KWindowGLES2.h"

#include "KQRN.h"
#include "KWindowGLES2Shaders.h"

#include <string>
#include <vector>

namespace {

// Turns pairs of shader texts into linked GL programs, held in _programs by index. setupBackEnd is
// the way in: it calls buildPrograms when program 0 is absent, then selects program 0. For each
// index buildPrograms takes the override or the built-in pair, compiles both halves and hands them
// to createProgram, which fixes the attribute slots, links and looks up the uniforms. A build
// leaves either the whole set or nothing. The GL calls need a current context, and an override
// must be registered before the build that is to use it.
struct KShaderSources {
    const char *lpszVertex;
    const char *lpszFragment;
};

// Starts out zeroed; a null lpszVertex means that index uses its built-in pair. Just the pointers
// are kept, so overriding texts must stay alive until the last build that reads them.
KShaderSources g_overrides[KWindowGLES2::kProgramCount] = {};

const char *const g_lpszProgramNames[KWindowGLES2::kProgramCount] = {
    "solid2d", "tex2d", "texcolor2d", "texcoloralphatest2d", "texmaskedalphatest2d", "3d"};

KShaderSources builtInSources(int32_t nIndex) {
    switch (nIndex) {
    case 0:
        return {g_lpszVertexShaderSolid2d, g_lpszFragmentShaderSolid2d};
    case 1:
        return {g_lpszVertexShaderTex2d, g_lpszFragmentShaderTex2d};
    case 2:
        return {g_lpszVertexShaderTexColor2d, g_lpszFragmentShaderTexColor2d};
    case 3:
        return {g_lpszVertexShaderTexColorAlphaTest2d, g_lpszFragmentShaderTexColorAlphaTest2d};
    case 4:
        return {g_lpszVertexShaderTexMaskedAlphaTest2d, g_lpszFragmentShaderTexMaskedAlphaTest2d};
    default:
        return {getVertexShader3d(), g_lpszFragmentShader3d};
    }
}

// A name's position is its index in nUniforms, so the order matters. The 8 single names take 0 to
// 7, the five series of eight take 8 to 47, tessel_u_3dMatDiffuse is 48 and val0 to val3 are 49 to
// 52. For example tessel_u_3dLightVector3 is 8 + 2 * 8 + 2 = 26. K_UNIFORM_COUNT must not exceed
// these 53 names, or createProgram reads past the end.
const std::vector<std::string> &uniformNames() {
    static const std::vector<std::string> g_names = [] {
        std::vector<std::string> names = {"tessel_u_mProjection",    "tessel_u_mModelView",    "tessel_u_texSampler",
                                          "tessel_u_texSampler2",    "tessel_u_minAlpha",      "tessel_u_enable3dLights",
                                          "tessel_u_enable3dTexMap", "tessel_u_ambient3dColor"};
        const char *lpszSeries[] = {"tessel_u_enable3dPointLight", "tessel_u_enable3dDirLight", "tessel_u_3dLightVector",
                                    "tessel_u_3dLightAttenuation", "tessel_u_3dLightColor"};
        for (const char *lpszBase : lpszSeries)
            for (int i = 1; i <= 8; i++)
                names.push_back(lpszBase + std::to_string(i));
        names.push_back("tessel_u_3dMatDiffuse");
        for (int i = 0; i < 4; i++)
            names.push_back("val" + std::to_string(i));
        return names;
    }();
    return g_names;
}

std::string infoLog(GLuint nObject, bool bProgram) {
    GLint nLength = 0;
    if (bProgram)
        glGetProgramiv(nObject, GL_INFO_LOG_LENGTH, &nLength);
    else
        glGetShaderiv(nObject, GL_INFO_LOG_LENGTH, &nLength);
    if (nLength <= 0)
        return std::string();
    // GL's length already counts the terminating zero; the extra zeroed byte keeps the text
    // terminated in any case.
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1, 0);
    if (bProgram)
        glGetProgramInfoLog(nObject, nLength, nullptr, buffer.data());
    else
        glGetShaderInfoLog(nObject, nLength, nullptr, buffer.data());
    return std::string(buffer.data());
}

} // namespace

// Programs already linked stay as they are until the next buildPrograms. A null lpszVertex brings
// the built-in pair back; an index out of range is ignored.
void KWindowGLES2::overrideShaderSources(int32_t nIndex, const char *lpszVertex, const char *lpszFragment) {
    if (nIndex >= 0 && nIndex < kProgramCount)
        g_overrides[nIndex] = {lpszVertex, lpszFragment};
}

GLuint KWindowGLES2::compileShader(GLenum nType, const char *lpszSource) {
    GLuint nShader = glCreateShader(nType);
    if (!nShader)
        return 0;
    glShaderSource(nShader, 1, &lpszSource, nullptr);
    glCompileShader(nShader);
    GLint nCompiled = 0;
    glGetShaderiv(nShader, GL_COMPILE_STATUS, &nCompiled);
    if (nCompiled)
        return nShader;
    std::string szLog = infoLog(nShader, false);
    if (!szLog.empty())
        KQRN::logMessage("GLES2: error compiling shader: %s", szLog.c_str());
    glDeleteShader(nShader);
    return 0;
}

bool KWindowGLES2::createProgram(GLuint nVertexShader, GLuint nFragmentShader, GLES2Program &program) {
    // The old program goes first, so a failure further down leaves the entry empty.
    deleteProgram(program);
    GLuint nProgram = glCreateProgram();
    if (!nProgram)
        return false;
    glAttachShader(nProgram, nVertexShader);
    glAttachShader(nProgram, nFragmentShader);
    // Attribute slots take effect at link time, so they must be bound before glLinkProgram.
    // Binding a name that a shader does not declare is no error, which lets the programs share the
    // same slots.
    glBindAttribLocation(nProgram, K_ATTRIB_POSITION, "tessel_a_position");
    glBindAttribLocation(nProgram, K_ATTRIB_UV, "tessel_a_uv");
    glBindAttribLocation(nProgram, K_ATTRIB_UV2, "tessel_a_uv2");
    glBindAttribLocation(nProgram, K_ATTRIB_COLOR, "tessel_a_color");
    glBindAttribLocation(nProgram, K_ATTRIB_NORMAL, "tessel_a_normal");
    glLinkProgram(nProgram);
    GLint nLinked = 0;
    glGetProgramiv(nProgram, GL_LINK_STATUS, &nLinked);
    if (!nLinked) {
        std::string szLog = infoLog(nProgram, true);
        if (!szLog.empty())
            KQRN::logMessage("GLES2: error linking GPU program: %s", szLog.c_str());
        glDeleteProgram(nProgram);
        return false;
    }
    const auto &names = uniformNames();
    // A uniform that the linked program does not use gets -1, a location that glUniform calls
    // silently ignore.
    for (int i = 0; i < K_UNIFORM_COUNT; i++)
        program.nUniforms[i] = glGetUniformLocation(nProgram, names[static_cast<size_t>(i)].c_str());
    program.nProgram = nProgram;
    return true;
}

void KWindowGLES2::deleteProgram(GLES2Program &program) {
    if (program.nProgram) {
        if (_lpCurProgram == &program)
            _lpCurProgram = nullptr;
        glDeleteProgram(program.nProgram);
        program = GLES2Program();
    }
}

void KWindowGLES2::deleteAllPrograms() {
    for (auto &program : _programs)
        deleteProgram(program);
}

bool KWindowGLES2::buildPrograms() {
    for (int32_t i = 0; i < kProgramCount; i++) {
        KShaderSources sources = builtInSources(i);
        // The vertex text alone decides, and an override replaces both halves together.
        if (g_overrides[i].lpszVertex)
            sources = g_overrides[i];
        GLuint nVertex = compileShader(GL_VERTEX_SHADER, sources.lpszVertex);
        GLuint nFragment = nVertex ? compileShader(GL_FRAGMENT_SHADER, sources.lpszFragment) : 0;
        bool bLinked = nVertex && nFragment && createProgram(nVertex, nFragment, _programs[i]);
        // Shaders attached to a linked program are just flagged here; GL frees them when the
        // program is deleted.
        if (nVertex)
            glDeleteShader(nVertex);
        if (nFragment)
            glDeleteShader(nFragment);
        if (!bLinked) {
            KQRN::logMessage("GLES2: error compiling %s shader", g_lpszProgramNames[i]);
            // Also removes the programs built before the failing one. This is why setupBackEnd can
            // test program 0 alone, and why its next call repeats the whole build.
            deleteAllPrograms();
            return false;
        }
    }
    return true;
}

bool KWindowGLES2::setupBackEnd() {
    _lpCurProgram = nullptr;
    _bPixelShaderActive = false;
    if (!_programs[0].nProgram && !buildPrograms())
        return false;
    setCurProgram(0);
    return true;
}
