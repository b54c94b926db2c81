/*
 * Owns one GL texture object: creates it from pixel memory or an image file, replaces its
 * contents, and deletes it in the destructor. Load and Empty both go through FromPixels. Creating
 * and updating leave the texture bound on the active unit, replacing whatever 2D texture was bound
 * there.
 */
#include "render/Texture.h"

#include <vector>

#include <stb/stb_image.h>

#include "render/Gl.h"

namespace sky {

namespace {

GLenum Format(int channels) { return channels == 1 ? GL_RED : channels == 3 ? GL_RGB : GL_RGBA; }
GLenum InternalFormat(int channels) { return channels == 1 ? GL_R8 : channels == 3 ? GL_RGB8 : GL_RGBA8; }

}  // namespace

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, int channels, const std::uint8_t* pixels, bool linear,
                                             bool repeat) {
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    glGenTextures(1, &t->id_);
    glBindTexture(GL_TEXTURE_2D, t->id_);
    // Rows are tightly packed. Under GL's default alignment of 4, a one-channel image 5 pixels
    // wide would be read as 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat(channels)), w, h, 0, Format(channels),
                 GL_UNSIGNED_BYTE, pixels);
    GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are made, and GL's default minifying filter needs them; without this the texture
    // would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

Expected<std::shared_ptr<Texture>> Texture::Load(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    // GL takes the first row as the bottom one, while stb_image delivers the top row first.
    stbi_set_flip_vertically_on_load(1);
    // The final 4 makes stb_image expand to RGBA, so 4 and not n describes the data.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data)
        return LoadError{"texture " + file.string(), {}, {}, stbi_failure_reason() ? stbi_failure_reason() : "cannot read"};
    auto t = FromPixels(w, h, 4, data);
    stbi_image_free(data);
    return t;
}

// With null pixels GL allocates storage but leaves its contents undefined until something is drawn
// or uploaded.
std::shared_ptr<Texture> Texture::Empty(int w, int h, bool linear) { return FromPixels(w, h, 4, nullptr, linear, false); }

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

void Texture::Update(int w, int h, int channels, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new size needs new storage, while the same size is overwritten in place and keeps its
    // internal format. The id, filter and wrap settings survive either way.
    if (w != width_ || h != height_) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(InternalFormat(channels)), w, h, 0, Format(channels),
                     GL_UNSIGNED_BYTE, pixels);
        width_ = w;
        height_ = h;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, Format(channels), GL_UNSIGNED_BYTE, pixels);
    }
}

}  // namespace sky
