// The one translation unit that holds stb_rect_pack's code.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
