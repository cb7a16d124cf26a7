/*
 * Draws the sun's view of the casters into a depth texture and hands that texture on for sampling.
 * Begin builds the programs and GL objects when first needed, re-creates the texture's storage
 * when the size changes, sets the drawing state and gives all three programs the light's matrix.
 * The caller then draws through the program accessors and finishes with End. Those accessors
 * dereference pointers that only Build fills, so they may be used only after Begin has returned
 * true.
 */
#include "engine/render/GLShadowMap.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/GL.h"
#include "engine/render/ShaderSources.h"

namespace engine {

GLShadowMap::~GLShadowMap() {
    if (depth_) glDeleteTextures(1, &depth_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

// The framebuffer name is generated only once all three programs are valid, so a non-zero
// framebuffer_ tells Begin that the build succeeded.
bool GLShadowMap::Build() {
    meshes_ = std::make_unique<ShaderProgram>("shadow casters", shaders::kShadowMeshVertex,
                                              shaders::kShadowMeshFragment);
    pictures_ = std::make_unique<ShaderProgram>("shadow pictures", shaders::kShadowQuadVertex,
                                                shaders::kShadowQuadFragment);
    const std::string layers(shaders::kPictureLayers);
    pictureLayers_ = std::make_unique<ShaderProgram>(
        "shadow picture layers", layers + std::string(shaders::kShadowQuadVertex),
        layers + std::string(shaders::kShadowQuadFragment));
    if (!meshes_->Valid() || !pictures_->Valid() || !pictureLayers_->Valid()) return false;
    for (ShaderProgram* program : {pictures_.get(), pictureLayers_.get()}) {
        // Uniform values stay with their program, so pointing the sampler at texture unit 0 once
        // is enough.
        program->Use();
        program->Set("uTexture", 0);
    }
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &depth_);
    return true;
}

bool GLShadowMap::Begin(int size, const Mat4& viewProjection) {
    if (failed_) return false;
    if (!framebuffer_ && !Build()) {
        Log::Error("Renderer: the sun's shadow map cannot be made; blob shadows stay");
        failed_ = true;
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Storage, sampling parameters and attachment persist in the GL objects; size_ starts at 0, so
    // the first pass sets them up.
    if (size != size_) {
        glBindTexture(GL_TEXTURE_2D, depth_);
        // 16 bits hold the box's depth to a few millimetres and halve what is written and read.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        // There is no colour attachment, so drawing to and reading from colour are switched off to
        // keep the framebuffer complete.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        size_ = size;
    }
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // glClear obeys the depth mask, so writing must be on before the clear below.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both faces: the maps' ground and signs are single planes. The offset keeps lit faces
    // from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.f);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (ShaderProgram* program : {meshes_.get(), pictures_.get(), pictureLayers_.get()}) {
        program->Use();
        program->Set("uLightViewProjection", viewProjection);
    }
    return true;
}

void GLShadowMap::End(int unit) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Unit 0 is made active again so that later texture binds do not replace the map on `unit`.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine
