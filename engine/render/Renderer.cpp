#include "render/Renderer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include <SDL2/SDL.h>
#include <stb/stb_image_write.h>

#include "log/Log.h"
#include "render/Font.h"
#include "render/Gl.h"
#include "render/GpuMesh.h"
#include "render/Material.h"
#include "render/MeshBuilder.h"
#include "render/ParticleEmitter.h"
#include "render/RenderSettings.h"
#include "render/RenderTarget.h"
#include "render/RibbonBuilder.h"
#include "render/ShaderGlobals.h"
#include "render/ShaderProgram.h"
#include "render/TextLayout.h"
#include "render/Texture.h"
#include "render/UiPicture.h"
#include "render/Window.h"

namespace sky {

namespace {

constexpr int kInstanceFloats = 20;  // mat4 + colour
// Meshes up to this size are merged into one buffer per material rather than instanced.
constexpr int kMergeVertexLimit = 400;

double Seconds(std::uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

glm::vec3 Rgb(const glm::vec4& c) { return {c.r, c.g, c.b}; }

}  // namespace

Renderer::Renderer(Window& window) : window_(window), fonts_(FontLibrary::DefaultDirectory()), gles_(window.gles()) {}

Renderer::~Renderer() {
    window_.MakeCurrent();
    programs_.clear();
    primitives_.clear();
    atlases_.clear();
    white_.reset();
    scene_.reset();
    post_target_.reset();
    GLuint buffers[] = {dynamicVbo_, quadIbo_, instanceVbo_, mergedVbo_, mergedIbo_};
    glDeleteBuffers(5, buffers);
    GLuint vaos[] = {dynamicVao_, emptyVao_, mergedVao_};
    glDeleteVertexArrays(3, vaos);
}

bool Renderer::Init(std::string* error) {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    gpuName_ = r ? r : "";
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = Texture::FromPixels(1, 1, 4, white);

    glGenBuffers(1, &instanceVbo_);
    glGenBuffers(1, &dynamicVbo_);
    glGenBuffers(1, &quadIbo_);
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &dynamicVao_);
    glBindVertexArray(dynamicVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glGenBuffers(1, &mergedVbo_);
    glGenBuffers(1, &mergedIbo_);
    glGenVertexArrays(1, &mergedVao_);
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo_);
    glBindVertexArray(0);

    for (const std::string& name : ShaderLibrary::names()) {
        const ShaderSource* src = ShaderLibrary::Find(name);
        std::string err;
        auto prog = ShaderProgram::Compile(name, src->vertex, src->fragment, gles_, &err);
        if (!prog) {
            if (error) *error = err;
            return false;
        }
        programs_[name] = ProgramEntry{std::move(prog), src, 0, 0};
    }
    EnsureTargets();
    if (!scene_) {
        if (error) *error = "cannot make the frame's render target";
        return false;
    }
    frameStart_ = lastFrameStart_ = SDL_GetPerformanceCounter();
    return true;
}

int Renderer::screenWidth() const { return window_.width(); }
int Renderer::screenHeight() const { return window_.height(); }

GpuMesh* Renderer::Primitive(PrimitiveShape shape, float capsuleHeight) {
    // Capsules differ by their height; a tenth of a diameter is close enough to share.
    int param = shape == PrimitiveShape::Capsule ? static_cast<int>(std::lround(std::max(capsuleHeight, 1.0f) * 10.0f)) : 0;
    auto key = std::make_pair(static_cast<int>(shape), param);
    if (auto it = primitives_.find(key); it != primitives_.end()) return it->second.get();
    MeshData d;
    switch (shape) {
        case PrimitiveShape::Box: d = MeshBuilder::Box(); break;
        case PrimitiveShape::Cylinder: d = MeshBuilder::Cylinder(); break;
        case PrimitiveShape::Cone: d = MeshBuilder::Cone(); break;
        case PrimitiveShape::Sphere: d = MeshBuilder::Sphere(); break;
        case PrimitiveShape::Capsule: d = MeshBuilder::Capsule(static_cast<float>(param) / 10.0f); break;
        case PrimitiveShape::Plane: d = MeshBuilder::Plane(); break;
        case PrimitiveShape::Polygon: return nullptr;  // made from each part's own outline
    }
    return primitives_.emplace(key, GpuMesh::Upload(d)).first->second.get();
}

std::unique_ptr<GpuMesh> Renderer::Upload(const MeshData& data) { return GpuMesh::Upload(data); }

Renderer::ProgramEntry* Renderer::Entry(const std::string& shader) {
    if (auto it = programs_.find(shader); it != programs_.end()) return it->second.program ? &it->second : nullptr;
    // A shader registered after Init, or a name nobody knows.
    ProgramEntry e;
    if (const ShaderSource* src = ShaderLibrary::Find(shader)) {
        std::string err;
        e.program = ShaderProgram::Compile(shader, src->vertex, src->fragment, gles_, &err);
        e.source = src;
        if (!e.program) log::Error("Renderer: {}", err);
    } else {
        log::Error("Renderer: no shader \"{}\"; its materials draw with \"Lit\"", shader);
        auto& lit = programs_.at("Lit");
        programs_.emplace(shader, ProgramEntry{nullptr, nullptr, 0, 0});
        return &lit;
    }
    auto& slot = programs_[shader] = std::move(e);
    return slot.program ? &slot : nullptr;
}

ShaderProgram* Renderer::Program(const std::string& shader) {
    ProgramEntry* e = Entry(shader);
    return e ? e->program.get() : nullptr;
}

void Renderer::EnsureTargets() {
    int w = std::max(1, window_.width()), h = std::max(1, window_.height());
    if (!scene_ || scene_->width() != w || scene_->height() != h) {
        scene_ = RenderTarget::Create(w, h, true);
        post_target_.reset();
    }
    if (post_ && !post_target_) post_target_ = RenderTarget::Create(w, h, false);
}

RenderTarget& Renderer::finalTarget() const { return post_ && post_target_ ? *post_target_ : *scene_; }

void Renderer::BeginFrame() {
    lastFrameStart_ = frameStart_;
    frameStart_ = SDL_GetPerformanceCounter();
    stats_ = {};
    EnsureTargets();
    scene_->Bind();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::UseScene(ProgramEntry& e) {
    ShaderProgram& p = *e.program;
    p.Use();
    if (e.cameraStamp != cameraStamp_) {
        e.cameraStamp = cameraStamp_;
        const RenderSettings& s = RenderSettings::current();
        p.Set("uViewProj", camera_.viewProjection());
        p.Set("uCameraPos", camera_.position);
        glm::vec3 dir = glm::length(s.sunDirection) > 0 ? glm::normalize(s.sunDirection) : glm::vec3(0, -1, 0);
        p.Set("uLightDir", dir);
        p.Set("uLightColor", Rgb(s.sunColor) * s.sunIntensity);
        p.Set("uAmbient", Rgb(s.ambientColor) * s.ambientIntensity);
        p.Set("uFogColor", s.fogColor);
        p.Set("uFogParams", glm::vec3(s.fogStart, s.fogEnd, s.fog ? 1.0f : 0.0f));
    }
    if (e.globalsVersion != ShaderGlobals::version()) {
        e.globalsVersion = ShaderGlobals::version();
        for (auto& [name, v] : ShaderGlobals::floats()) p.Set(name, v);
        for (auto& [name, v] : ShaderGlobals::vectors()) p.Set(name, v);
    }
}

void Renderer::ApplyMaterial(ProgramEntry& e, const Material& m) {
    ShaderProgram& p = *e.program;
    p.Set("_Color", glm::vec4(1.0f));
    p.Set("_MainTex_ST", glm::vec4(1, 1, 0, 0));
    for (auto& [name, v] : m.floats()) p.Set(name, v);
    for (auto& [name, v] : m.vectors()) p.Set(name, v);
    int unit = 0;
    bool mainSet = false;
    for (auto& [name, tex] : m.textures()) {
        if (p.Location(name) < 0) continue;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, tex ? tex->id() : white_->id());
        p.Set(name, unit++);
        mainSet |= name == "_MainTex";
    }
    if (!mainSet && p.Location("_MainTex") >= 0) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, white_->id());
        p.Set("_MainTex", unit);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Alpha) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else glBlendFunc(GL_ONE, GL_ONE);
}

void Renderer::BeginCamera(const CameraView& view, ClearMode clear, const glm::vec4& clearColor) {
    camera_ = view;
    camera_.width = static_cast<float>(scene_->width());
    camera_.height = static_cast<float>(scene_->height());
    ++cameraStamp_;
    scene_->Bind();
    glDepthMask(GL_TRUE);
    if (clear == ClearMode::SolidColor) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    skyPending_ = clear == ClearMode::Sky;
}

void Renderer::DrawMesh(const GpuMesh& mesh, const Material& material, const glm::mat4& model, const glm::vec4& color) {
    ProgramEntry* e = Entry(material.shader());
    if (!e) return;
    int queue = material.renderQueue() >= 0 ? material.renderQueue() : (e->source ? e->source->renderQueue : 2000);
    glm::vec3 centre(model[3]);
    float depth = glm::dot(centre - camera_.position, camera_.forward());
    items_.push_back({&mesh, &material, e, queue, depth, model, color});
}

void Renderer::DrawParticles(const ParticleEmitter& emitter) {
    if (!emitter.particles().empty()) emitters_.push_back(&emitter);
}

void Renderer::DrawLine(std::span<const glm::vec3> points, float startWidth, float endWidth, const glm::vec4& startColor,
                        const glm::vec4& endColor) {
    RibbonBuilder::Append(points, startWidth, endWidth, startColor, endColor, camera_.position, lines_);
}

void Renderer::DrawWorldText(Font& font, const TextLayout& layout, const glm::mat4& model, const glm::vec4& color) {
    auto& batch = worldText_[&font].vertices;
    for (const GlyphQuad& q : layout.quads) {
        auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0, 1)); };
        batch.push_back({at(q.min.x, q.min.y), {q.texMin.x, q.texMax.y}, color});
        batch.push_back({at(q.max.x, q.min.y), {q.texMax.x, q.texMax.y}, color});
        batch.push_back({at(q.max.x, q.max.y), {q.texMax.x, q.texMin.y}, color});
        batch.push_back({at(q.min.x, q.max.y), {q.texMin.x, q.texMin.y}, color});
    }
}

void Renderer::DrawScreenText(Font& font, const TextLayout& layout, const glm::vec2& pixel, const glm::vec4& color) {
    auto& batch = screenText_[&font].vertices;
    for (const GlyphQuad& q : layout.quads) {
        glm::vec2 a = pixel + q.min, b = pixel + q.max;
        batch.push_back({{a.x, a.y, 0}, {q.texMin.x, q.texMax.y}, color});
        batch.push_back({{b.x, a.y, 0}, {q.texMax.x, q.texMax.y}, color});
        batch.push_back({{b.x, b.y, 0}, {q.texMax.x, q.texMin.y}, color});
        batch.push_back({{a.x, b.y, 0}, {q.texMin.x, q.texMin.y}, color});
    }
}

void Renderer::DrawScreenQuads(Font* font, std::span<const DynamicVertex> quads, glm::ivec4 clip, const UiPicture* picture,
                               const Texture* texture) {
    if (quads.empty()) return;
    if (picture) texture = nullptr;
    const bool image = picture || texture;
    UiRun* run = uiRuns_ ? &ui_[uiRuns_ - 1] : nullptr;
    if (run && ((font && run->font && run->font != font) || run->clip != clip ||
                (image && (run->picture || run->texture) && (run->picture != picture || run->texture != texture))))
        run = nullptr;
    if (!run) {
        if (uiRuns_ == ui_.size()) ui_.emplace_back();
        run = &ui_[uiRuns_++];
        run->font = nullptr;
        run->picture = nullptr;
        run->texture = nullptr;
        run->clip = clip;
        run->vertices.clear();
    }
    if (font) run->font = font;
    if (image) {
        run->picture = picture;
        run->texture = texture;
    }
    run->vertices.insert(run->vertices.end(), quads.begin(), quads.end());
}

void Renderer::FlushUi() {
    if (!uiRuns_) return;
    ProgramEntry& e = programs_.at("Internal/Ui");
    UseScene(e);
    e.program->Set("uViewProj", glm::mat4(glm::vec4(2.0f / static_cast<float>(scene_->width()), 0, 0, 0),
                                          glm::vec4(0, 2.0f / static_cast<float>(scene_->height()), 0, 0),
                                          glm::vec4(0, 0, 1, 0), glm::vec4(-1, -1, 0, 1)));
    e.cameraStamp = 0;
    e.program->Set("_MainTex", 0);
    e.program->Set("_ImageTex", 1);
    SetBlend(BlendMode::Alpha);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < uiRuns_; ++i) {
        UiRun& run = ui_[i];
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, run.picture ? PictureTexture(*run.picture).id() : run.texture ? run.texture->id() : white_->id());
        glActiveTexture(GL_TEXTURE0);
        if (run.font) {
            Texture& atlas = AtlasTexture(*run.font);
            glm::vec2 inv(1.0f / static_cast<float>(atlas.width()), 1.0f / static_cast<float>(atlas.height()));
            for (auto& v : run.vertices)
                if (std::abs(v.position.z) < 0.25f) v.uv *= inv;
            glBindTexture(GL_TEXTURE_2D, atlas.id());
        } else {
            glBindTexture(GL_TEXTURE_2D, white_->id());
        }
        if (run.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(run.clip.x, run.clip.y, run.clip.z, run.clip.w);
        }
        DrawQuads(run.vertices);
        glDisable(GL_SCISSOR_TEST);
    }
    uiRuns_ = 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawItems(std::vector<MeshItem>& items) {
    if (items.empty()) return;
    // Opaque: grouped for instancing. Blended: far to near, equal neighbours still batch.
    std::stable_sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= 2500) return a.depth > b.depth;
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        return a.mesh < b.mesh;
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the view mirrors x (+z forward, +x right), flipping winding
    const ProgramEntry* boundProgram = nullptr;
    const Material* boundMaterial = nullptr;
    for (size_t i = 0; i < items.size();) {
        // A run shares program, material and queue: one state change.
        size_t j = i + 1;
        while (j < items.size() && items[j].material == items[i].material && items[j].program == items[i].program &&
               items[j].queue == items[i].queue)
            ++j;
        MeshItem& it = items[i];
        if (it.program != boundProgram) {
            UseScene(*it.program);
            boundProgram = it.program;
            boundMaterial = nullptr;
        }
        if (it.material != boundMaterial) {
            ApplyMaterial(*it.program, *it.material);
            boundMaterial = it.material;
            BlendMode blend = it.program->source ? it.program->source->blend : BlendMode::Opaque;
            if (it.queue >= 2500 && blend == BlendMode::Opaque) blend = BlendMode::Alpha;
            SetBlend(blend);
            glDepthMask(blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
        }
        for (size_t k = i; k < j;) {
            size_t m = k + 1;
            if (items[k].mesh->vertexCount() <= kMergeVertexLimit) {
                while (m < j && items[m].mesh->vertexCount() <= kMergeVertexLimit) ++m;
                DrawMerged(items, k, m);
            } else {
                while (m < j && items[m].mesh == items[k].mesh) ++m;
                DrawInstanced(items, k, m);
            }
            stats_.meshInstances += static_cast<int>(m - k);
            k = m;
        }
        i = j;
    }
    glDepthMask(GL_TRUE);
    items.clear();
}

void Renderer::DrawInstanced(const std::vector<MeshItem>& items, size_t from, size_t to) {
    instanceData_.resize((to - from) * kInstanceFloats);
    for (size_t i = from; i < to; ++i) {
        float* dst = &instanceData_[(i - from) * kInstanceFloats];
        const float* m = &items[i].model[0][0];
        std::copy(m, m + 16, dst);
        const float* c = &items[i].color[0];
        std::copy(c, c + 4, dst + 16);
    }
    const GpuMesh& mesh = *items[from].mesh;
    glBindVertexArray(mesh.vertexArray());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(), GL_STREAM_DRAW);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(c * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16 * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(to - from));
    ++stats_.drawCalls;
}

void Renderer::DrawMerged(const std::vector<MeshItem>& items, size_t from, size_t to) {
    // Small meshes are transformed here into one buffer: a single plain draw costs the
    // driver far less than many instances of a tiny mesh.
    mergedVertices_.clear();
    mergedIndices_.clear();
    for (size_t i = from; i < to; ++i) {
        const MeshData& d = items[i].mesh->data();
        const glm::mat4& m = items[i].model;
        auto base = static_cast<std::uint32_t>(mergedVertices_.size());
        for (size_t v = 0; v < d.positions.size(); ++v)
            mergedVertices_.push_back({glm::vec3(m * glm::vec4(d.positions[v], 1.0f)), v < d.uvs.size() ? d.uvs[v] : glm::vec2(0.0f), items[i].color});
        // Faces turned away from the camera are dropped here, sparing the driver half the triangles.
        for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
            const glm::vec3& a = mergedVertices_[base + d.indices[t]].position;
            const glm::vec3& b = mergedVertices_[base + d.indices[t + 1]].position;
            const glm::vec3& c = mergedVertices_[base + d.indices[t + 2]].position;
            if (glm::dot(glm::cross(b - a, c - a), camera_.position - a) <= 0.0f) continue;
            mergedIndices_.insert(mergedIndices_.end(), {base + d.indices[t], base + d.indices[t + 1], base + d.indices[t + 2]});
        }
    }
    glBindVertexArray(mergedVao_);
    glBindBuffer(GL_ARRAY_BUFFER, mergedVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedVertices_.size() * sizeof(DynamicVertex)), mergedVertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mergedIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedIndices_.size() * sizeof(std::uint32_t)), mergedIndices_.data(), GL_STREAM_DRAW);
    // The model matrix attributes are off in this vertex array: their constant value is identity.
    for (GLuint c = 0; c < 4; ++c) {
        glm::vec4 col(0.0f);
        col[static_cast<int>(c)] = 1.0f;
        glVertexAttrib4f(3 + c, col.x, col.y, col.z, col.w);
    }
    if (mergedIndices_.empty()) return;
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mergedIndices_.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

void Renderer::DrawQuads(const std::vector<DynamicVertex>& v) {
    if (v.empty()) return;
    size_t quads = v.size() / 4;
    glBindVertexArray(dynamicVao_);
    if (quads > quadCapacity_) {
        quadCapacity_ = std::max(quads, quadCapacity_ * 2 + 256);
        std::vector<std::uint32_t> idx(quadCapacity_ * 6);
        for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
            std::uint32_t b = q * 4;
            std::uint32_t* d = &idx[q * 6];
            d[0] = b; d[1] = b + 1; d[2] = b + 2; d[3] = b; d[4] = b + 2; d[5] = b + 3;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(DynamicVertex)), v.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

void Renderer::FlushParticles() {
    if (emitters_.empty()) return;
    std::sort(emitters_.begin(), emitters_.end(), [&](const ParticleEmitter* a, const ParticleEmitter* b) {
        auto d = [&](const ParticleEmitter* e) { return glm::dot(e->particles().front().position - camera_.position, camera_.forward()); };
        return d(a) > d(b);
    });
    glm::vec3 r = camera_.right(), u = camera_.up();
    ProgramEntry& e = programs_.at("Internal/Particle");
    UseScene(e);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (bool additive : {false, true}) {
        scratch_.clear();
        for (const ParticleEmitter* em : emitters_) {
            if (em->settings().additive != additive) continue;
            for (const Particle& p : em->particles()) {
                glm::vec3 dx = r * (p.size * 0.5f), dy = u * (p.size * 0.5f);
                scratch_.push_back({p.position - dx - dy, {0, 0}, p.color});
                scratch_.push_back({p.position + dx - dy, {1, 0}, p.color});
                scratch_.push_back({p.position + dx + dy, {1, 1}, p.color});
                scratch_.push_back({p.position - dx + dy, {0, 1}, p.color});
            }
        }
        if (scratch_.empty()) continue;
        stats_.particles += static_cast<int>(scratch_.size() / 4);
        e.program->Set("uAdditive", additive ? 1.0f : 0.0f);
        SetBlend(additive ? BlendMode::Additive : BlendMode::Alpha);
        DrawQuads(scratch_);
    }
    glDepthMask(GL_TRUE);
    emitters_.clear();
}

const Texture& Renderer::PictureTexture(const UiPicture& picture) {
    auto& [tex, version] = pictures_[&picture];
    if (!tex) {
        tex = Texture::FromPixels(picture.width, picture.height, 4, picture.rgba.data(), true, false);
        version = picture.version;
    } else if (version != picture.version) {
        tex->Update(picture.width, picture.height, 4, picture.rgba.data());
        version = picture.version;
    }
    return *tex;
}

Texture& Renderer::AtlasTexture(Font& font) {
    auto& [tex, version] = atlases_[&font];
    if (!tex) {
        tex = Texture::FromPixels(font.atlasWidth(), font.atlasHeight(), 1, font.atlasPixels().data(), true, false);
        version = font.atlasVersion();
    } else if (version != font.atlasVersion()) {
        tex->UpdateRed(font.atlasWidth(), font.atlasHeight(), font.atlasPixels().data());
        version = font.atlasVersion();
    }
    return *tex;
}

void Renderer::FlushText(std::map<Font*, TextBatch>& batches, bool world) {
    ProgramEntry& e = programs_.at("Internal/Text");
    UseScene(e);
    if (!world) {
        // Pixels, origin bottom-left.
        e.program->Set("uViewProj", glm::mat4(glm::vec4(2.0f / static_cast<float>(scene_->width()), 0, 0, 0),
                                              glm::vec4(0, 2.0f / static_cast<float>(scene_->height()), 0, 0),
                                              glm::vec4(0, 0, 1, 0), glm::vec4(-1, -1, 0, 1)));
        e.cameraStamp = 0;  // the next scene use sets the camera again
    }
    e.program->Set("uUseFog", world ? 1.0f : 0.0f);
    e.program->Set("_MainTex", 0);
    e.program->Set("_ImageTex", 1);
    SetBlend(BlendMode::Alpha);
    glDisable(GL_CULL_FACE);
    if (world) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    for (auto& [font, batch] : batches) {
        if (batch.vertices.empty()) continue;
        Texture& atlas = AtlasTexture(*font);
        glm::vec2 inv(1.0f / static_cast<float>(atlas.width()), 1.0f / static_cast<float>(atlas.height()));
        for (auto& v : batch.vertices) v.uv *= inv;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlas.id());
        stats_.glyphs += static_cast<int>(batch.vertices.size() / 4);
        DrawQuads(batch.vertices);
        batch.vertices.clear();
    }
    glDepthMask(GL_TRUE);
}

void Renderer::DrawSky() {
    ProgramEntry& sky = programs_.at("Internal/Sky");
    UseScene(sky);
    const RenderSettings& s = RenderSettings::current();
    sky.program->Set("uInvViewProj", glm::inverse(camera_.viewProjection()));
    sky.program->Set("uSkyHorizon", s.skyHorizon);
    sky.program->Set("uSkyZenith", s.skyZenith);
    sky.program->Set("uSkyBlendColor", s.skyBlendColor);
    sky.program->Set("uSkyBlend", s.skyBlend);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    SetBlend(BlendMode::Opaque);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::EndCamera() {
    // Opaque queues, then the sky behind them, then everything blended over both.
    auto firstBlended = std::stable_partition(items_.begin(), items_.end(), [](const MeshItem& m) { return m.queue < 2500; });
    blendedItems_.assign(firstBlended, items_.end());
    items_.erase(firstBlended, items_.end());
    DrawItems(items_);
    if (skyPending_) DrawSky();
    skyPending_ = false;
    DrawItems(blendedItems_);
    if (!lines_.empty()) {
        ProgramEntry& e = programs_.at("Internal/Line");
        UseScene(e);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        SetBlend(BlendMode::Alpha);
        DrawQuads(lines_);
        lines_.clear();
    }
    FlushParticles();
    FlushText(worldText_, true);
}

void Renderer::DrawFullScreen(const Material& material, RenderTarget& target) {
    ProgramEntry* e = Entry(material.shader());
    if (!e) return;
    target.Bind();
    e->program->Use();
    if (e->globalsVersion != ShaderGlobals::version()) {
        e->globalsVersion = ShaderGlobals::version();
        for (auto& [name, v] : ShaderGlobals::floats()) e->program->Set(name, v);
    }
    ApplyMaterial(*e, material);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    SetBlend(BlendMode::Opaque);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::EndFrame(bool present) {
    if (post_) {
        EnsureTargets();
        post_(*this, *scene_, *post_target_);
    }
    RenderTarget& out = finalTarget();
    out.Bind();
    FlushUi();
    if (overlay_.visible()) {
        if (Font* f = fonts_.Get(FontLibrary::kLatin)) {
            TextLayout t = TextLayout::Build(*f, overlay_.Text(gpuName_), 16.0f);
            glm::vec2 at(8.0f, static_cast<float>(out.height()) - 8.0f);
            TextLayout shadow = t;
            DrawScreenText(*f, shadow, at + glm::vec2(1, -1), glm::vec4(0, 0, 0, 0.8f));
            DrawScreenText(*f, t, at, glm::vec4(1, 1, 0.6f, 1));
        }
    }
    FlushText(screenText_, false);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, out.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, out.width(), out.height(), 0, 0, window_.width(), window_.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (present) window_.Swap();

    std::uint64_t end = SDL_GetPerformanceCounter();
    overlay_.RecordFrame(static_cast<float>(Seconds(frameStart_ - lastFrameStart_)), static_cast<float>(Seconds(end - frameStart_)));
    last_ = stats_;
}

std::vector<std::uint8_t> Renderer::ReadPixels() const {
    RenderTarget& t = finalTarget();
    std::vector<std::uint8_t> px(static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return px;
}

glm::u8vec4 Renderer::ReadPixel(int x, int y) const {
    RenderTarget& t = finalTarget();
    glm::u8vec4 p(0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p[0]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return p;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string* error) const {
    RenderTarget& t = finalTarget();
    std::vector<std::uint8_t> px = ReadPixels();
    // The frame is opaque whatever blending left in alpha; GL rows run bottom up.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    stbi_flip_vertically_on_write(1);
    // Encoded in memory first: stb's own file writer ignores failed writes, so a full disk would pass.
    std::string png;
    auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, t.width(), t.height(), 4, px.data(), t.width() * 4)) {
        if (error) *error = "cannot encode screenshot " + file.string();
        return false;
    }
    errno = 0;
    std::FILE* f = std::fopen(file.string().c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        const int cause = errno;
        if (error)
            *error = "cannot write screenshot " + file.string() + (cause ? std::string(": ") + std::strerror(cause) : std::string());
        return false;
    }
    return true;
}

}  // namespace sky
