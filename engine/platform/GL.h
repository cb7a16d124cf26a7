#pragma once
// OpenGL 3.3 core entry points taken straight from the system libGL (Mesa exports every core
// function), so no loader library is needed. Include this instead of <GL/gl.h>.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
