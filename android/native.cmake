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
