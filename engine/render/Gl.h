#pragma once
// GL 3.3 core entry points straight from libGL (GLVND dispatches them to the current
// context, GLX or EGL alike).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL2/SDL_opengl.h>
