// The ES 2.0 window's 3D lighting state and its upload to the 3D program.

#include "KWindowGLES2.h"

// Collects ambient, material and light settings in members, then uploads them as uniforms when a
// 3D mesh is drawn. Setting the ambient light is what turns lighting on; ending the 3D part turns
// it off. Each light slot carries a changed flag, so a slot is sent only after it was set or
// reset.
void KWindowGLES2::set3dAmbientLight(float r, float g, float b, float) {
    _f3dAmbient[0] = r;
    _f3dAmbient[1] = g;
    _f3dAmbient[2] = b;
    _b3dLights = true;
}

void KWindowGLES2::set3dMatColor(float r, float g, float b, float) {
    _f3dMatDiffuse[0] = r;
    _f3dMatDiffuse[1] = g;
    _f3dMatDiffuse[2] = b;
}

// The light is copied, so the caller's need not stay alive. Null disables the slot and leaves its
// old values unused.
void KWindowGLES2::set3dLight(int32_t nIndex, KWindow3dLight *lpLight) {
    if (nIndex < 0 || nIndex > 7)
        return;
    LightSlot &slot = _lights[nIndex];
    slot.bEnabled = lpLight != nullptr;
    if (lpLight)
        slot.light = *lpLight;
    slot.bChanged = true;
}

void KWindowGLES2::end3dBackEnd() {
    _b3dLights = false;
    for (auto &slot : _lights) {
        slot.bEnabled = false;
        // Marks the slot so that the next upload also clears its flags in the program.
        slot.bChanged = true;
    }
    _f3dAmbient[0] = _f3dAmbient[1] = _f3dAmbient[2] = 0;
}

void KWindowGLES2::set3dUniforms() {
    if (!_lpCurProgram)
        return;
    const GLint *u = _lpCurProgram->nUniforms;
    auto setBool = [](GLint nLocation, bool b) {
        if (nLocation >= 0)
            glUniform1i(nLocation, b ? 1 : 0);
    };
    auto setVec3 = [](GLint nLocation, const float *v) {
        if (nLocation >= 0)
            glUniform3fv(nLocation, 1, v);
    };
    setBool(u[K_UNIFORM_ENABLE3DLIGHTS], _b3dLights);
    setVec3(u[K_UNIFORM_AMBIENT3DCOLOR], _f3dAmbient);
    setVec3(u[K_UNIFORM_3DMATDIFFUSE], _f3dMatDiffuse);
    for (int i = 0; i < 8; i++) {
        LightSlot &slot = _lights[i];
        // A program keeps its uniform values between draws, so an unchanged slot needs no upload.
        if (!slot.bChanged)
            continue;
        const bool bPoint = slot.bEnabled && slot.light.nLightType == 0;
        const bool bDirectional = slot.bEnabled && slot.light.nLightType != 0;
        // Both flags are sent, so a slot turned from point to directional drops its old kind.
        // Light 3 uses uniforms 11 and 19 for them, and 27 for its position or direction.
        setBool(u[K_UNIFORM_ENABLE3DPOINTLIGHT + i], bPoint);
        setBool(u[K_UNIFORM_ENABLE3DDIRLIGHT + i], bDirectional);
        if (bPoint) {
            setVec3(u[K_UNIFORM_3DLIGHTVECTOR + i], slot.light.fPosition);
            setVec3(u[K_UNIFORM_3DLIGHTATTENUATION + i], slot.light.fAttenuation);
        } else if (bDirectional) {
            setVec3(u[K_UNIFORM_3DLIGHTVECTOR + i], slot.light.fDirection);
        }
        if (slot.bEnabled)
            setVec3(u[K_UNIFORM_3DLIGHTCOLOR + i], slot.light.fColor);
        slot.bChanged = false;
    }
}
