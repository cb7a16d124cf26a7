/*
 * A hidden window with an OpenGL ES 3.0 context is opened through SDL, and the UI renderer is
 * created in it to prove that its shaders compile.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL2/SDL.h>

#include "engine/ui/GuiRenderer.h"

namespace {

// The phone and web builds run on OpenGL ES 3.0: the UI shaders must compile there too.
class GlesShaderTest : public ::testing::Test {
protected:
    GlesShaderTest() {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        // SDL reads these attributes when the window and context are created, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("gles", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
    }
    // The context goes before its window. The attributes are process-wide, so they are reset lest
    // later windows ask for ES too.
    ~GlesShaderTest() override {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_GL_ResetAttributes();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

TEST_F(GlesShaderTest, TheUiShadersCompileAsGlslEs300) {
    if (!context_) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << SDL_GetError();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    // A driver may hand out a desktop context instead, where success would prove nothing about ES.
    ASSERT_NE(std::string(version).find("OpenGL ES"), std::string::npos) << version;
    EXPECT_NE(engine::GuiRenderer::Create(), nullptr);
}

}  // namespace
