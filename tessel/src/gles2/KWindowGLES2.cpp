// The ES 2.0 window's program selection, matrices, alpha test, pixel-shader hook and fade.

#include "KWindowGLES2.h"

// Keeps the window's matrices and alpha threshold in members and copies them to whichever program
// is in use. Uniforms belong to a program, so a switch sends the whole set again, while a change
// of state goes to the current program at once. A pixel shader overrides the built-in programs;
// choices made meanwhile are only remembered and take effect when it is removed.
KWindowGLES2::KWindowGLES2(bool bDepthBuffer, bool bStencilBuffer) : KWindowCommon(bDepthBuffer, bStencilBuffer, 2) {
}

KWindowGLES2::~KWindowGLES2() {
    // Pictures still alive release their textures through this window's programs: before they go.
    notifyCleanupOnce();
    if (_lpView)
        deleteAllPrograms();
}

void KWindowGLES2::uploadMatrix(GLint nLocation, const KMatrix &mat) {
    if (nLocation >= 0)
        glUniformMatrix4fv(nLocation, 1, GL_FALSE, mat.m);
}

// glUniform calls act on the program in use, so glUseProgram comes first. The pointer is kept, so
// the program must outlive its use.
void KWindowGLES2::useProgram(GLES2Program *lpProgram) {
    _lpCurProgram = lpProgram;
    glUseProgram(lpProgram->nProgram);
    if (lpProgram->nUniforms[K_UNIFORM_TEXSAMPLER] >= 0)
        glUniform1i(lpProgram->nUniforms[K_UNIFORM_TEXSAMPLER], 0);
    if (lpProgram->nUniforms[K_UNIFORM_MINALPHA] >= 0)
        glUniform1f(lpProgram->nUniforms[K_UNIFORM_MINALPHA], _fMinAlpha);
    uploadMatrix(lpProgram->nUniforms[K_UNIFORM_PROJECTION], _matProjection);
    uploadMatrix(lpProgram->nUniforms[K_UNIFORM_MODELVIEW], _matModelView);
}

void KWindowGLES2::setCurProgram(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kProgramCount)
        return;
    // With the alpha test on, 1 and 2 both become 3, and 3 is what gets remembered. setAlphaTest
    // itself switches no program; the swap happens at the next call here.
    if (_bAlphaTest && (nIndex == 1 || nIndex == 2))
        nIndex = 3;
    _nCurProgramIndex = nIndex;
    if (_bPixelShaderActive)
        return;
    // A program name of 0 was never created; the one in use then stays.
    GLES2Program *lpProgram = &_programs[nIndex];
    if (_lpCurProgram == lpProgram || lpProgram->nProgram == 0)
        return;
    useProgram(lpProgram);
}

void KWindowGLES2::loadProjection(const KMatrix &mat) {
    // Uploaded at once, also while the same program stays in use.
    _matProjection = mat;
    if (_lpCurProgram)
        uploadMatrix(_lpCurProgram->nUniforms[K_UNIFORM_PROJECTION], _matProjection);
}

void KWindowGLES2::loadModelView(const KMatrix &mat) {
    _matModelView = mat;
    if (_lpCurProgram)
        uploadMatrix(_lpCurProgram->nUniforms[K_UNIFORM_MODELVIEW], _matModelView);
}

void KWindowGLES2::setAlphaTest(bool bEnable, float fRef) {
    _bAlphaTest = bEnable;
    _fMinAlpha = bEnable ? fRef : 0.0f;
    if (_lpCurProgram && _lpCurProgram->nUniforms[K_UNIFORM_MINALPHA] >= 0)
        glUniform1f(_lpCurProgram->nUniforms[K_UNIFORM_MINALPHA], _fMinAlpha);
}

void KWindowGLES2::setPixelShader(KPixelShader *lpShader) {
    if (lpShader) {
        if (_bPixelShaderActive && _lpCurProgram == &lpShader->_program)
            return;
        if (lpShader->_program.nProgram == 0)
            return;
        useProgram(&lpShader->_program);
        _bPixelShaderActive = true;
    } else if (_bPixelShaderActive) {
        _bPixelShaderActive = false;
        // Forgets the shader first, so that it does not remain current if the built-in program
        // cannot be selected.
        _lpCurProgram = nullptr;
        setCurProgram(_nCurProgramIndex);
    }
}

// Reads four floats into the active shader's uniform: nIndex 2 goes to slot 49 + 2 = 51. The
// shader has to be set first.
void KWindowGLES2::setPixelShaderParam(int32_t nIndex, float *lpValues) {
    if (!_bPixelShaderActive || !_lpCurProgram || !lpValues || nIndex < 0 || nIndex > 3)
        return;
    GLint nLocation = _lpCurProgram->nUniforms[K_UNIFORM_VAL + nIndex];
    if (nLocation >= 0)
        glUniform4fv(nLocation, 1, lpValues);
}

void KWindowGLES2::drawGammaOverlay(float fAlpha) {
    GLES2Program *lpPrevious = _lpCurProgram;
    const bool bPixelShader = _bPixelShaderActive;
    KMatrix saved = _matModelView;
    // useProgram uploads the member, so the identity matrix is put there for the overlay and the
    // saved one returned afterwards.
    _matModelView = KMatrix();
    _bPixelShaderActive = false;
    // Bypasses setCurProgram, so the remembered program index stays as it was.
    useProgram(&_programs[0]);

    const float x1 = -1, y1 = -1;
    const float x2 = static_cast<float>(_nGameWidth + 1), y2 = static_cast<float>(_nGameHeight + 1);
    const GLfloat vertices[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisableVertexAttribArray(K_ATTRIB_COLOR);
    glVertexAttrib4f(K_ATTRIB_COLOR, 0, 0, 0, fAlpha);
    glEnableVertexAttribArray(K_ATTRIB_POSITION);
    glVertexAttribPointer(K_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(K_ATTRIB_POSITION);

    // Must precede useProgram, which sends this matrix to the previous program again.
    _matModelView = saved;
    _bPixelShaderActive = bPixelShader;
    if (lpPrevious)
        useProgram(lpPrevious);
    else
        uploadMatrix(_programs[0].nUniforms[K_UNIFORM_MODELVIEW], _matModelView);
}
