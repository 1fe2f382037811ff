# The browser build (emcmake): the libraries come from the cache folder that scripts/setup-web
# fills (CATCHFALL_WEB_PREFIX), each linked by its full path so that emscripten never turns to
# its download-on-use ports.
set(CATCHFALL_WEB_PREFIX "" CACHE PATH "Where scripts/setup-web installed the browser libraries")
if(NOT CATCHFALL_WEB_PREFIX OR NOT EXISTS "${CATCHFALL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in '${CATCHFALL_WEB_PREFIX}': run scripts/setup-web")
endif()
set(web_lib "${CATCHFALL_WEB_PREFIX}/lib")
set(web_include "${CATCHFALL_WEB_PREFIX}/include")

# emscripten puts its own SDL 1 headers on the compiler's path as system headers; as plain
# include folders the libraries' own headers come first.
set(CMAKE_NO_SYSTEM_FROM_IMPORTED ON)

function(catchfall_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()

catchfall_web_library(SDL2::SDL2 "${web_lib}/libSDL2.a")
set_property(TARGET SDL2::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")
catchfall_web_library(SDL2_ttf::SDL2_ttf "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a")
catchfall_web_library(SDL2_image::SDL2_image "${web_lib}/libSDL2_image.a")
catchfall_web_library(SDL2_mixer::SDL2_mixer "${web_lib}/libSDL2_mixer.a")
catchfall_web_library(box2d::box2d "${web_lib}/libbox2d.a")
catchfall_web_library(fmt::fmt "${web_lib}/libfmt.a")
catchfall_web_library(spdlog::spdlog "${web_lib}/libspdlog.a;fmt::fmt")
set_property(TARGET spdlog::spdlog PROPERTY INTERFACE_COMPILE_DEFINITIONS
                                            SPDLOG_COMPILED_LIB SPDLOG_FMT_EXTERNAL)
catchfall_web_library(nlohmann_json::nlohmann_json "")
catchfall_web_library(CLI11::CLI11 "")
# The page fetches through the browser: there is no curl.
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)

# The gaps of emscripten's C++ library, filled for every file (see the header).
# Coroutines hand over with tail calls (symmetric transfer), which the browsers run.
# The <coroutine> shim stands on <experimental/coroutine>, which this clang warns about in
# every coroutine.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
  "SHELL:-isystem ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/platform/web_include"
  "SHELL:-include ${CMAKE_CURRENT_SOURCE_DIR}/src/engine/platform/web_compat.h")

# Most of a file's compile time in this build goes to parsing the same library headers again
# (the JSON and formatting libraries alone are tens of thousands of lines): each of the game's
# libraries parses them once, into a precompiled header, when every target exists.
function(catchfall_web_precompile)
  foreach(target catchfall_engine catchfall_game catchfall_app)
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE <algorithm> <functional> <memory> <optional>
                                <string> <vector> <fmt/format.h> <nlohmann/json.hpp>)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL catchfall_web_precompile)
