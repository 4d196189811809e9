#pragma once
// The source texts of the six built-in programs (GLSL ES 1.00).

extern const char *const g_lpszVertexShaderSolid2d;
extern const char *const g_lpszFragmentShaderSolid2d;
extern const char *const g_lpszVertexShaderTex2d;
extern const char *const g_lpszFragmentShaderTex2d;
extern const char *const g_lpszVertexShaderTexColor2d;
extern const char *const g_lpszFragmentShaderTexColor2d;
extern const char *const g_lpszVertexShaderTexColorAlphaTest2d;
extern const char *const g_lpszFragmentShaderTexColorAlphaTest2d;
extern const char *const g_lpszVertexShaderTexMaskedAlphaTest2d;
extern const char *const g_lpszFragmentShaderTexMaskedAlphaTest2d;
/** The 3D program's vertex shader, with its eight light slots written out. */
const char *getVertexShader3d();
extern const char *const g_lpszFragmentShader3d;
