# The phone's bridges to the Android system and its SDKs: JNI code in engine/platform/android and
# game/services/android, one library, skorbit_android. Built wherever a jni.h is at hand: the NDK's in
# the app's build (android/), a JDK's here (Debian's default-jdk-headless), where the tests run the
# bridges on a desktop JVM and the aarch64 cross build compiles them for the phones' CPU.
option(SKORBIT_ANDROID_BRIDGES "Build the JNI bridges (needs jni.h: the NDK's or a JDK's)" ON)
if(NOT SKORBIT_ANDROID_BRIDGES)
  return()
endif()

if(NOT ANDROID)
  # The JDK's headers serve any target: jni.h is the same everywhere, and its Linux jni_md.h only
  # names the LP64 types and the export attribute. Looked up outside a cross build's target root.
  find_path(SKORBIT_JNI_INCLUDE_DIR jni.h
            PATHS $ENV{JAVA_HOME}/include /usr/lib/jvm/default-java/include
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT SKORBIT_JNI_INCLUDE_DIR)
    message(STATUS "JNI bridges: no jni.h (install default-jdk-headless); skipped")
    return()
  endif()
  set(SKORBIT_JNI_INCLUDE_DIRS ${SKORBIT_JNI_INCLUDE_DIR} ${SKORBIT_JNI_INCLUDE_DIR}/linux)
endif()

file(GLOB_RECURSE SKORBIT_ANDROID_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/engine/platform/android/*.cpp ${CMAKE_SOURCE_DIR}/game/services/android/*.cpp)
add_library(skorbit_android STATIC ${SKORBIT_ANDROID_SOURCES})
target_include_directories(skorbit_android SYSTEM PUBLIC ${SKORBIT_JNI_INCLUDE_DIRS})
target_link_libraries(skorbit_android PUBLIC skorbit_game)

# The phone's app: libmain.so, which SDL's Java side loads and enters at SDL_main
# (android/app/src/main/cpp/AndroidMain.cpp), with the game's own sources around it. Defined by an NDK
# build (ANDROID), or with SKORBIT_ANDROID_APP=ON to check this part with another cross compiler.
option(SKORBIT_ANDROID_APP "Define the phone's libmain (an NDK build always does)" OFF)
if(NOT ANDROID AND NOT SKORBIT_ANDROID_APP)
  return()
endif()
file(GLOB SKORBIT_ANDROID_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/skorbit/*.cpp
     ${CMAKE_SOURCE_DIR}/android/app/src/main/cpp/*.cpp)
add_library(main SHARED ${SKORBIT_ANDROID_APP_SOURCES})
target_include_directories(main PRIVATE ${CMAKE_SOURCE_DIR}/app/skorbit)
target_link_libraries(main PRIVATE skorbit_android skorbit_sdl)
if(ANDROID)
  target_link_libraries(main PRIVATE log android)
  # SDL's Java side loads libSDL2.so itself: it goes into the APK beside libmain.so (the NDK build
  # packages every library in the output folder).
  pkg_get_variable(SKORBIT_SDL2_LIBDIR sdl2 libdir)
  add_custom_command(TARGET main POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SKORBIT_SDL2_LIBDIR}/libSDL2.so
                             $<TARGET_FILE_DIR:main>)
endif()
