#pragma once
// OpenGL 3.3 core, with the functions declared by their prototypes: Mesa's
// libGL (through GLVND) exports every core entry point, so no loader is
// needed. Include this instead of any other GL header.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
