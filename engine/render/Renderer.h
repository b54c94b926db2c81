#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "render/CameraView.h"
#include "render/DebugOverlay.h"
#include "render/DynamicVertex.h"
#include "render/FontLibrary.h"
#include "render/PrimitiveShape.h"
#include "render/ShaderLibrary.h"

namespace sky {

class Font;
class GpuMesh;
class Material;
class ParticleEmitter;
class RenderTarget;
class ShaderProgram;
class Texture;
class Window;
struct MeshData;
struct TextLayout;
struct UiPicture;

enum class ClearMode { Sky, SolidColor, DepthOnly };

// Draws into the window's GL context. Per frame: BeginFrame, then per camera BeginCamera,
// Draw* calls and EndCamera, screen text at any point, then EndFrame. Mesh draws are
// batched per shader and material: small meshes are merged into one buffer, large ones
// drawn instanced.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int meshInstances = 0;
        int particles = 0;
        int glyphs = 0;
    };
    // Runs after the cameras and before screen text: reads source, writes destination.
    using PostProcess = std::function<void(Renderer&, RenderTarget& source, RenderTarget& destination)>;

    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the built-in shaders; false and error when the GL driver refuses them.
    bool Init(std::string* error);

    const std::string& gpuName() const { return gpuName_; }
    int screenWidth() const;
    int screenHeight() const;
    Window& window() { return window_; }
    FontLibrary& fonts() { return fonts_; }
    DebugOverlay& overlay() { return overlay_; }
    const Stats& stats() const { return last_; }

    // Unit-sized shapes, made once. capsuleHeight is in diameters.
    GpuMesh* Primitive(PrimitiveShape shape, float capsuleHeight = 2.0f);
    std::unique_ptr<GpuMesh> Upload(const MeshData& data);
    // nullptr (and logged once) when no such shader compiles.
    ShaderProgram* Program(const std::string& shader);

    void BeginFrame();
    void BeginCamera(const CameraView& view, ClearMode clear = ClearMode::Sky, const glm::vec4& clearColor = glm::vec4(0, 0, 0, 1));
    void DrawMesh(const GpuMesh& mesh, const Material& material, const glm::mat4& model, const glm::vec4& color = glm::vec4(1.0f));
    void DrawParticles(const ParticleEmitter& emitter);
    void DrawLine(std::span<const glm::vec3> points, float startWidth, float endWidth, const glm::vec4& startColor,
                  const glm::vec4& endColor);
    // Layout units become world units through model (the text lies in the model's x-y plane).
    void DrawWorldText(Font& font, const TextLayout& layout, const glm::mat4& model, const glm::vec4& color);
    void EndCamera();
    // pixel: the layout's anchor in pixels from the bottom-left corner.
    void DrawScreenText(Font& font, const TextLayout& layout, const glm::vec2& pixel, const glm::vec4& color);
    // Screen UI quads in pixels from the bottom-left, drawn in the order given after the cameras
    // and before screen text. Vertices at z 0 are glyphs of font (uv in atlas pixels); at z 0.5
    // they are solid and need no font; at z -0.5 their colour multiplies the image, which is
    // picture (uploaded on first use and when its version changes; it must outlive the
    // renderer, as the sprite atlas's pictures do) or else texture, uv 0 to 1.
    // Consecutive calls on one font, image and clip share a draw call.
    // clip: a scissor box (x, y, width, height in pixels from the bottom-left); width < 0 for none.
    void DrawScreenQuads(Font* font, std::span<const DynamicVertex> quads, glm::ivec4 clip = kNoClip,
                         const UiPicture* picture = nullptr, const Texture* texture = nullptr);
    static constexpr glm::ivec4 kNoClip{0, 0, -1, -1};
    static constexpr float kSolidZ = 0.5f;
    static constexpr float kImageZ = -0.5f;
    void EndFrame(bool present = true);

    void SetPostProcess(PostProcess effect) { post_ = std::move(effect); }
    // Draws a full-screen triangle through material (its "_MainTex" is the input) into target.
    void DrawFullScreen(const Material& material, RenderTarget& target);

    // The finished frame (after EndFrame), RGBA rows bottom first.
    std::vector<std::uint8_t> ReadPixels() const;
    glm::u8vec4 ReadPixel(int x, int y) const;  // y from the bottom
    bool SaveScreenshot(const std::filesystem::path& file, std::string* error) const;

private:
    struct ProgramEntry {
        std::unique_ptr<ShaderProgram> program;
        const ShaderSource* source = nullptr;
        unsigned cameraStamp = 0;
        unsigned globalsVersion = 0;
    };
    struct MeshItem {
        const GpuMesh* mesh;
        const Material* material;
        ProgramEntry* program;
        int queue;
        float depth;
        glm::mat4 model;
        glm::vec4 color;
    };
    struct TextBatch {
        std::vector<DynamicVertex> vertices;
    };

    ProgramEntry* Entry(const std::string& shader);
    void UseScene(ProgramEntry& e);
    void ApplyMaterial(ProgramEntry& e, const Material& m);
    void DrawItems(std::vector<MeshItem>& items);
    void DrawInstanced(const std::vector<MeshItem>& items, size_t from, size_t to);
    void DrawMerged(const std::vector<MeshItem>& items, size_t from, size_t to);
    void DrawSky();
    void FlushParticles();
    void FlushText(std::map<Font*, TextBatch>& batches, bool world);
    void FlushUi();
    void DrawQuads(const std::vector<DynamicVertex>& vertices);
    void SetBlend(BlendMode mode);
    Texture& AtlasTexture(Font& font);
    const Texture& PictureTexture(const UiPicture& picture);
    void EnsureTargets();
    RenderTarget& finalTarget() const;

    Window& window_;
    FontLibrary fonts_;
    DebugOverlay overlay_;
    std::string gpuName_;
    bool gles_ = false;

    std::unordered_map<std::string, ProgramEntry> programs_;
    std::map<std::pair<int, int>, std::unique_ptr<GpuMesh>> primitives_;
    std::shared_ptr<Texture> white_;
    std::unique_ptr<RenderTarget> scene_, post_target_;
    PostProcess post_;

    unsigned dynamicVao_ = 0, dynamicVbo_ = 0, quadIbo_ = 0, instanceVbo_ = 0, emptyVao_ = 0;
    unsigned mergedVao_ = 0, mergedVbo_ = 0, mergedIbo_ = 0;
    std::vector<DynamicVertex> mergedVertices_;
    std::vector<std::uint32_t> mergedIndices_;
    size_t quadCapacity_ = 0;

    CameraView camera_;
    unsigned cameraStamp_ = 0;
    bool skyPending_ = false;
    std::vector<MeshItem> items_, blendedItems_;
    std::vector<const ParticleEmitter*> emitters_;
    std::vector<DynamicVertex> lines_;
    std::map<Font*, TextBatch> worldText_, screenText_;
    struct UiRun {
        Font* font = nullptr;
        const UiPicture* picture = nullptr;
        const Texture* texture = nullptr;
        glm::ivec4 clip = kNoClip;
        std::vector<DynamicVertex> vertices;
    };
    std::vector<UiRun> ui_;
    size_t uiRuns_ = 0;  // runs of ui_ in use this frame; the rest keep their buffers
    std::unordered_map<Font*, std::pair<std::shared_ptr<Texture>, unsigned>> atlases_;
    std::unordered_map<const UiPicture*, std::pair<std::shared_ptr<Texture>, unsigned>> pictures_;
    std::vector<float> instanceData_;
    std::vector<DynamicVertex> scratch_;

    Stats stats_, last_;
    std::uint64_t frameStart_ = 0, lastFrameStart_ = 0;
};

}  // namespace sky
