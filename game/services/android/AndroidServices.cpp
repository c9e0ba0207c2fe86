/*
 * Keeps the SDK bridges' owner registered as a frame hook from construction to destruction and, at
 * each EarlyUpdate, runs the answers queued for the frame loop.
 */
#include "game/services/android/AndroidServices.h"

#include "engine/platform/android/MainThreadQueue.h"
#include "engine/runtime/Engine.h"

AndroidServices::AndroidServices(engine::Engine& engine)
    : engine_(engine), installed_(ads_, games_, analytics_, social_, store_) {
    engine_.AddFrameHook(this);
}

AndroidServices::~AndroidServices() {
    engine_.RemoveFrameHook(this);
}

void AndroidServices::EarlyUpdate() {
    engine::jni::MainThreadQueue::Get().Drain();
}
