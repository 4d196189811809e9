// The ES 2.0 window's programs on Mesa: building, failure, program selection and what the
// shaders draw.

#include "HeadlessWindow.h"

#include "KQRN.h"
#include "KWindowGLES2.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test gets its own headless ES 2.0 window of an 800 by 600 game, draws quads through the
// window's programs and judges them by the middle pixel of the picture. Most tests clear first,
// choose a program and its state, then draw and read back.
class ShaderPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        // The window must be ready before the downcast is used. A fatal failure here skips the
        // test body, but TearDown still runs.
        _lpHeadless = std::make_unique<orvtest::HeadlessWindow>(2);
        ASSERT_TRUE(_lpHeadless->isReady());
        w = static_cast<KWindowGLES2 *>(_lpHeadless->window());
    }
    /** Two triangles covering the game, with one colour and uv 0..1. */
    void drawQuad(float r, float g, float b, float a) {
        // The corners are in strip order: (0,0), (800,0), (0,600), (800,600), so vertices 0-1-2
        // and 1-2-3 make the two triangles.
        const GLfloat position[12] = {0, 0, 0, 800, 0, 0, 0, 600, 0, 800, 600, 0};
        const GLfloat uv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        // With blending off, the fragment colour lands in the picture as it is, so an alpha below
        // 1 does not mix with the background.
        glDisable(GL_BLEND);
        glEnableVertexAttribArray(K_ATTRIB_POSITION);
        glVertexAttribPointer(K_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, position);
        glEnableVertexAttribArray(K_ATTRIB_UV);
        glVertexAttribPointer(K_ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, 0, uv);
        glEnableVertexAttribArray(K_ATTRIB_UV2);
        glVertexAttribPointer(K_ATTRIB_UV2, 2, GL_FLOAT, GL_FALSE, 0, uv);
        // With its array disabled, an attribute takes one constant value for all vertices; the
        // colour and the normal are supplied that way.
        glDisableVertexAttribArray(K_ATTRIB_COLOR);
        glVertexAttrib4f(K_ATTRIB_COLOR, r, g, b, a);
        glDisableVertexAttribArray(K_ATTRIB_NORMAL);
        glVertexAttrib3f(K_ATTRIB_NORMAL, 0, 0, 1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        // The pointers set above lead to arrays on this method's stack, so none may stay enabled
        // once it returns.
        glDisableVertexAttribArray(K_ATTRIB_POSITION);
        glDisableVertexAttribArray(K_ATTRIB_UV);
        glDisableVertexAttribArray(K_ATTRIB_UV2);
    }
    /** A 1x1 texture of one grey level and alpha on a texture unit. */
    GLuint makeTexture(int nUnit, unsigned char nGrey, unsigned char nAlpha) {
        // The texture stays bound to nUnit after the return, while unit 0 becomes the active one
        // again for later calls. TearDown deletes it through _textures.
        GLuint nTexture = 0;
        unsigned char texel[4] = {nGrey, nGrey, nGrey, nAlpha};
        glActiveTexture(GL_TEXTURE0 + nUnit);
        glGenTextures(1, &nTexture);
        glBindTexture(GL_TEXTURE_2D, nTexture);
        // The default minifying filter needs mipmaps; with a single level the texture would be
        // incomplete and not sample as intended.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glActiveTexture(GL_TEXTURE0);
        _textures.push_back(nTexture);
        return nTexture;
    }
    void clearTo(float r, float g, float b) {
        w->setClearColor(r, g, b, 1);
        w->setWorldView(0, 0, 0, 1, true);
    }
    // The pixel is packed with red in the top byte (opaque green is 0x00ff00ff), so the shift
    // leaves red as 0..255.
    int red() { return static_cast<int>(_lpHeadless->pixelAt(512, 384) >> 24); }
    // Runs before the members are destroyed, so the window still exists when the textures are
    // deleted. After a failed SetUp the list is empty and no GL call is made.
    void TearDown() override {
        if (!_textures.empty())
            glDeleteTextures(static_cast<GLsizei>(_textures.size()), _textures.data());
    }

    std::unique_ptr<orvtest::HeadlessWindow> _lpHeadless;
    // Borrowed from _lpHeadless, which owns the window.
    KWindowGLES2 *w = nullptr;
    std::vector<GLuint> _textures;
};

TEST_F(ShaderPrograms, AllSixBuildAndSelectionFollowsTheAlphaTest) {
    for (int32_t i = 0; i < KWindowGLES2::kProgramCount; i++)
        EXPECT_NE(w->getProgram(i).nProgram, 0u) << "program " << i;
    EXPECT_EQ(w->getCurProgram(), &w->getProgram(0));

    // The stencil write mode turns the alpha test on: textured programs become the tested one.
    w->beginStencil(false, true, 0.5f, false);
    // Pairs of the program asked for and the one expected: 1 and 2 give way to 3, the others stay
    // themselves.
    const int32_t substituted[][2] = {{1, 3}, {2, 3}, {0, 0}, {4, 4}, {5, 5}, {3, 3}};
    for (auto &c : substituted) {
        w->setCurProgram(c[0]);
        EXPECT_EQ(w->getCurProgramIndex(), c[1]) << "asked for " << c[0];
        EXPECT_EQ(w->getCurProgram(), &w->getProgram(c[1]));
    }
    w->endStencil();
    w->setCurProgram(2);
    EXPECT_EQ(w->getCurProgramIndex(), 2);
    // Numbers outside 0..5 are ignored, so the selection stays at 2.
    w->setCurProgram(7);
    w->setCurProgram(-1);
    EXPECT_EQ(w->getCurProgramIndex(), 2);
}

TEST_F(ShaderPrograms, PixelShaderRecordsTheProgramAndRestoresIt) {
    KPixelShader shader;
    GLuint vs = w->compileShader(GL_VERTEX_SHADER, "attribute vec3 tessel_a_position;\n"
                                                   "uniform mat4 tessel_u_mProjection;\n"
                                                   "uniform mat4 tessel_u_mModelView;\n"
                                                   "void main() { gl_Position = tessel_u_mProjection *"
                                                   " tessel_u_mModelView * vec4(tessel_a_position, 1.0); }\n");
    GLuint fs = w->compileShader(GL_FRAGMENT_SHADER, "uniform lowp vec4 val1;\n"
                                                     "void main() { gl_FragColor = val1; }\n");
    ASSERT_TRUE(w->createProgram(vs, fs, shader._program));
    // A linked program no longer needs its shader objects, so they can go at once.
    glDeleteShader(vs);
    glDeleteShader(fs);

    w->setPixelShader(&shader);
    EXPECT_EQ(w->getCurProgram(), &shader._program);
    w->setCurProgram(2);
    EXPECT_EQ(w->getCurProgram(), &shader._program) << "only recorded while the pixel shader is on";
    float color[4] = {0, 1, 0, 1};
    w->setPixelShaderParam(1, color);
    // The shader declares only val1, so parameter 9 matches nothing in it; the pixel must still
    // come out green.
    w->setPixelShaderParam(9, color);
    clearTo(0, 0, 0);
    drawQuad(1, 1, 1, 1);
    EXPECT_EQ(_lpHeadless->pixelAt(512, 384), 0x00ff00ffu);

    // Turning the pixel shader off brings in program 2, the one recorded meanwhile, not the one in
    // use when it was turned on. It also has to happen before the program is deleted, as the
    // window refers to the local shader until then.
    w->setPixelShader(nullptr);
    EXPECT_EQ(w->getCurProgram(), &w->getProgram(2));
    w->deleteProgram(shader._program);
    EXPECT_EQ(shader._program.nProgram, 0u);
}

// The texture's alpha is 1, so the quad's own alpha meets the reference of 0.5: 0.3 is discarded
// and leaves no mask, while 0.5 passes because only values below the reference are dropped. As
// program 3 is already selected, the reference has to reach it without a program change.
TEST_F(ShaderPrograms, AlphaTestDiscardsBelowTheReferenceEvenWhileTheProgramStays) {
    makeTexture(0, 255, 255);
    const struct {
        float fAlpha;
        int nExpectedRed;
    } cases[] = {{0.3f, 0}, {0.5f, 255}};
    for (const auto &c : cases) {
        clearTo(0, 0, 0);
        // Program 3 is already in use when the stencil write mode sets the reference.
        w->setCurProgram(3);
        w->beginStencil(true, true, 0.5f, false);
        EXPECT_EQ(w->getCurProgram(), &w->getProgram(3));
        drawQuad(1, 1, 1, c.fAlpha);
        // Only where the mask was written does white show.
        w->beginStencil(false, false, 0, false);
        drawQuad(1, 1, 1, 1);
        w->endStencil();
        EXPECT_EQ(red(), c.nExpectedRed) << "alpha " << c.fAlpha;
    }
}

TEST_F(ShaderPrograms, MaskedProgramMultipliesBothTextures) {
    makeTexture(0, 128, 255);
    makeTexture(1, 128, 255);
    w->setCurProgram(4);
    // glUniform1i writes to the program in use, so program 4 must be selected first. 128/255 is
    // about 0.502, and its square times 255 is about 64.
    glUniform1i(w->getProgram(4).nUniforms[K_UNIFORM_TEXSAMPLER2], 1);
    clearTo(0, 0, 0);
    drawQuad(1, 1, 1, 1);
    EXPECT_NEAR(red(), 64, 2);
}

TEST_F(ShaderPrograms, LightingAmbientOnlyAndOff) {
    w->begin3d(true, true, K_3D_CULLING_NONE);
    w->setCurProgram(5);
    w->set3dUniforms();
    clearTo(0, 0, 0);
    // The three quads of this test lie at the same depth; a less-than depth test would reject the
    // second and third.
    glDisable(GL_DEPTH_TEST);
    drawQuad(1, 1, 1, 1);
    EXPECT_EQ(red(), 255) << "no ambient light set: lighting stays off";

    w->set3dAmbientLight(0.5f, 0.5f, 0.5f, 1);
    // A changed light setting is sent to the program by this call, so it comes before each draw
    // that should show the change.
    w->set3dUniforms();
    drawQuad(1, 1, 1, 1);
    EXPECT_NEAR(red(), 128, 2) << "lights on, none set: the ambient colour only";

    KWindow3dLight light{};
    light.nLightType = 1;
    light.fColor[0] = light.fColor[1] = light.fColor[2] = 0.25f;
    light.fDirection[2] = 1;
    // The direction equals the normal (0, 0, 1), so the light counts in full: 0.5 + 0.25 = 0.75,
    // or about 191 of 255. Were light 8 counted too, the sum would be 1 and red 255.
    w->set3dLight(0, &light);
    w->set3dLight(8, &light); // ignored
    w->set3dUniforms();
    drawQuad(1, 1, 1, 1);
    EXPECT_NEAR(red(), 191, 2) << "a directional light along the normal adds its colour";
    w->end3d();
}

TEST_F(ShaderPrograms, ModelViewChangeReachesTheProgramInUse) {
    w->setCurProgram(5);
    w->set3dUniforms();
    clearTo(0, 0, 0);
    KMatrix away;
    away.translation(2000, 0, 0);
    // No set3dUniforms follows, so the matrix change itself must update the program. The quad
    // moves from x 0..800 to 2000..2800 and the black clear stays.
    w->set3dMatrix(2, &away);
    drawQuad(1, 1, 1, 1);
    EXPECT_EQ(red(), 0) << "the quad was moved off the screen";
}

TEST(ShaderProgramFailure, BrokenSourceFailsTheWindowWithItsLogLine) {
    // Drops lines logged earlier, so that the count below covers this window alone.
    orvtest::takeLogLines();
    KWindowGLES2::overrideShaderSources(2, "this is not a shader", "void main() {}");
    orvtest::HeadlessWindow hw(2);
    // The override is shared by all windows, so it is taken back as soon as the window has been
    // tried; otherwise later windows would fail too.
    KWindowGLES2::overrideShaderSources(2, nullptr, nullptr);
    EXPECT_FALSE(hw.isReady());
    auto lines = orvtest::takeLogLines();
    auto count = std::count_if(lines.begin(), lines.end(), [](const std::string &s) {
        return s.find("GLES2: error compiling texcolor2d shader") != std::string::npos;
    });
    EXPECT_EQ(count, 1);

    // Made directly, the failed window keeps no program.
    KWindowGLES2::overrideShaderSources(4, "void main() {}", "broken");
    // Here the vertex source compiles and the fragment source does not. All slots must read 0
    // afterwards, including those whose own sources are good.
    KWindowGLES2 window(false, false);
    EXPECT_FALSE(window.createGameWindow(800, 600, 32, true, "", 1));
    KWindowGLES2::overrideShaderSources(4, nullptr, nullptr);
    for (int32_t i = 0; i < KWindowGLES2::kProgramCount; i++)
        EXPECT_EQ(window.getProgram(i).nProgram, 0u);
}

} // namespace
