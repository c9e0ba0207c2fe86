# In the app's NDK build, the native libraries the game links (SDL2, SDL2_ttf, SDL2_mixer, SDL2_image,
# fmt, pugixml, nlohmann-json) come from a prefix built for the ABI (android/README.md says how):
# SKORBIT_ANDROID_DEPS/<abi>. Their pkg-config and CMake package files are searched there only; zlib is
# the NDK's.
# Everything that goes into libmain.so is position-independent (the NDK's compiler is so anyway; a
# check of this part with another cross compiler needs it said).
if(ANDROID OR SKORBIT_ANDROID_APP)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
if(NOT ANDROID)
  return()
endif()
set(SKORBIT_ANDROID_DEPS "" CACHE PATH "Folder of the per-ABI dependency prefixes (<folder>/<abi>)")
set(SKORBIT_ANDROID_PREFIX ${SKORBIT_ANDROID_DEPS}/${ANDROID_ABI})
if(NOT SKORBIT_ANDROID_DEPS OR NOT EXISTS ${SKORBIT_ANDROID_PREFIX}/lib/pkgconfig/sdl2.pc)
  message(FATAL_ERROR "No dependency prefix for ${ANDROID_ABI} at '${SKORBIT_ANDROID_PREFIX}' "
                      "(set skorbit.deps in android/local.properties; see android/README.md)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${SKORBIT_ANDROID_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${SKORBIT_ANDROID_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} "${SKORBIT_ANDROID_PREFIX}/lib/pkgconfig:${SKORBIT_ANDROID_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
