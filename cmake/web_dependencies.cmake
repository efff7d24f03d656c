# The browser build's libraries, from the prefix that web/build-deps makes (scripts/build-web passes it).
# They are given the target names of the desktop's packages, so the rest of the build is the same file.

set(PANCAKE_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (made by web/build-deps)")
if(NOT EXISTS "${PANCAKE_WEB_DEPS}/.complete")
  message(FATAL_ERROR "PANCAKE_WEB_DEPS does not name a finished prefix; build with scripts/build-web")
endif()
set(web_include ${PANCAKE_WEB_DEPS}/include)
set(web_lib ${PANCAKE_WEB_DEPS}/lib)

# Emscripten turns exception catching off by default; our code catches (JSON parse errors, among others).
add_compile_options(-fexceptions)
# libc++ 13 has coroutines only in std::experimental, which clang 14 still takes (with this warning).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

foreach(name nlohmann_json::nlohmann_json glm::glm PkgConfig::SDL2 PkgConfig::EPOXY GTest::gtest GTest::gmock
        GTest::gtest_main)
  add_library(${name} INTERFACE IMPORTED)
endforeach()
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_include})
target_include_directories(glm::glm INTERFACE ${web_include})
# A plain -I, ahead of the SDL 1 headers that emscripten puts on its system include path.
target_compile_options(PkgConfig::SDL2 INTERFACE -I${web_include}/SDL2)
target_include_directories(PkgConfig::SDL2 INTERFACE ${web_include})
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a
                      ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2.a)
# The GL library of the browser is WebGL 2, which emscripten serves as OpenGL ES 3.0.
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
target_include_directories(GTest::gtest INTERFACE ${web_include})
target_link_libraries(GTest::gtest INTERFACE ${web_lib}/libgtest.a)
target_link_libraries(GTest::gmock INTERFACE ${web_lib}/libgmock.a GTest::gtest)
target_link_libraries(GTest::gtest_main INTERFACE ${web_lib}/libgtest_main.a GTest::gtest)
set(BULLET_INCLUDE_DIRS ${web_include}/bullet)
set(BULLET_LIBRARIES ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
