# The browser build, included by the top-level CMakeLists.txt under emscripten's toolchain (the `wasm`
# preset). scripts/web.sh builds the libraries from Debian's source packages into SKORBIT_WEB_PREFIX
# first; the page is build/wasm/web/index.html with its .js, .wasm, .data and worker script.

set(SKORBIT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/.cache/web/prefix" CACHE PATH
    "The libraries built for WebAssembly (scripts/web.sh)")
if(NOT EXISTS "${SKORBIT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in ${SKORBIT_WEB_PREFIX}: run scripts/web.sh --libs first")
endif()
# Ahead of emscripten's own sysroot, which holds a stand-in SDL2 package that asks for its SDL port
# (-sUSE_SDL=2, a download this machine cannot make).
list(PREPEND CMAKE_FIND_ROOT_PATH "${SKORBIT_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SKORBIT_WEB_PREFIX}")

# The worker pool's threads are started with the page (a browser starts a thread as a worker, which is
# ready only once the page's script has returned to the browser); one more for the analytics stand-in.
set(SKORBIT_WEB_THREADS 4 CACHE STRING "Worker threads of the browser build")
math(EXPR skorbit_web_pool "${SKORBIT_WEB_THREADS} + 1")

# Every object of a program with threads is built for shared memory. WebAssembly's SIMD runs the
# software renderer's SSE2 paths (emscripten maps SSE2 onto it); every browser of today has it.
add_compile_options(-pthread -msimd128 -msse2)
add_link_options(-pthread)
add_compile_definitions(SKORBIT_WORKER_THREADS=${SKORBIT_WEB_THREADS})
# This emscripten's libc++ lacks <coroutine> and floating-point <charconv>: web/libcxx fills them in.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/libcxx")
# (clang then notes at every co_await that the types come from namespace std::experimental.)
add_compile_options(-Wno-deprecated-experimental-coroutine)

find_package(Threads REQUIRED)  # harfbuzz's package names it
find_package(SDL2 CONFIG REQUIRED)
cmake_path(IS_PREFIX SKORBIT_WEB_PREFIX "${SDL2_DIR}" NORMALIZE skorbit_sdl_ours)
if(NOT skorbit_sdl_ours)
  message(FATAL_ERROR "SDL2 found at ${SDL2_DIR}, not in ${SKORBIT_WEB_PREFIX}: remove the build folder's CMakeCache.txt")
endif()
find_package(SDL2_ttf CONFIG REQUIRED)
# SDL2_image reads PNG with its own stb_image; its package file still asks for libpng, which it never
# links: an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# The name the desktop's pkg-config block gives SDL and its three libraries.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static
                                                SDL2_mixer::SDL2_mixer-static SDL2::SDL2-static)

# The font the game draws every text with (it has every glyph of the tables and the stand-ins), at
# the path the font search looks under, as on the desktop.
set(SKORBIT_WEB_FONT "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf" CACHE FILEPATH
    "The font packaged with the browser build (fonts-nanum)")

function(skorbit_web_page)
  file(GLOB web_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp")
  add_library(skorbit_web STATIC ${web_sources})
  target_link_libraries(skorbit_web PUBLIC skorbit_engine)
  target_link_libraries(skorbit_sdl PUBLIC skorbit_web)

  set(page "${CMAKE_BINARY_DIR}/web")
  set_target_properties(skorbit PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${page}")
  set(shell "${CMAKE_SOURCE_DIR}/web/shell.html")
  set(prejs "${CMAKE_SOURCE_DIR}/web/pre.js")
  target_link_options(skorbit PRIVATE
    "SHELL:-s PTHREAD_POOL_SIZE=${skorbit_web_pool}"
    # The heap starts at what a 540 x 960 game uses (55 MB at its peak) and grows for a larger screen.
    # Growing shared memory makes JavaScript look up the heap again on each access; the game's
    # JavaScript touches it a few times a frame. (emscripten warns of it at the link.)
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=64MB"
    "SHELL:-s MAXIMUM_MEMORY=2GB"
    -Wno-pthreads-mem-growth
    "SHELL:-s ENVIRONMENT=web,worker"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]"
    "SHELL:-s MINIFY_HTML=0"
    "SHELL:--shell-file ${shell}"
    "SHELL:--pre-js ${prejs}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${SKORBIT_WEB_FONT}@${SKORBIT_WEB_FONT}"
    -lidbfs.js)
  # The data package is made by the link: a changed asset links again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET skorbit APPEND PROPERTY LINK_DEPENDS "${shell}" "${prejs}" ${assets})
endfunction()
cmake_language(DEFER CALL skorbit_web_page)
