#pragma once
// One linked shader program of the ES 2.0 back end with the locations of the uniforms the
// engine sets (-1 where the program has no such uniform).

#include <GLES2/gl2.h>

enum GLES2Uniform {
    K_UNIFORM_PROJECTION = 0,
    K_UNIFORM_MODELVIEW = 1,
    K_UNIFORM_TEXSAMPLER = 2,
    K_UNIFORM_TEXSAMPLER2 = 3,
    K_UNIFORM_MINALPHA = 4,
    K_UNIFORM_ENABLE3DLIGHTS = 5,
    K_UNIFORM_ENABLE3DTEXMAP = 6,
    K_UNIFORM_AMBIENT3DCOLOR = 7,
    K_UNIFORM_ENABLE3DPOINTLIGHT = 8, // 8 to 15
    K_UNIFORM_ENABLE3DDIRLIGHT = 16,  // 16 to 23
    K_UNIFORM_3DLIGHTVECTOR = 24,     // 24 to 31
    K_UNIFORM_3DLIGHTATTENUATION = 32, // 32 to 39
    K_UNIFORM_3DLIGHTCOLOR = 40,      // 40 to 47
    K_UNIFORM_3DMATDIFFUSE = 48,
    K_UNIFORM_VAL = 49, // 49 to 52
    K_UNIFORM_COUNT = 53,
};

/** Vertex attribute locations, bound by name before every link. */
enum GLES2Attribute {
    K_ATTRIB_POSITION = 0,
    K_ATTRIB_UV = 1,
    K_ATTRIB_UV2 = 2,
    K_ATTRIB_COLOR = 3,
    K_ATTRIB_NORMAL = 4,
};

struct GLES2Program {
    GLuint nProgram = 0;
    GLint nUniforms[K_UNIFORM_COUNT];

    GLES2Program() {
        for (GLint &nLocation : nUniforms)
            nLocation = -1;
    }
};

/** A program of the picture back end that replaces the built-in ones while it is active. */
class KPixelShader {
public:
    virtual ~KPixelShader() = default;
    GLES2Program _program;
};
