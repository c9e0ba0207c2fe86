#pragma once
// Scenes are built by code: each is registered once under a name, and its build index is the order of
// registration. Loading replaces the active scene (objects kept by DontDestroyOnLoad stay):
//   LoadScene       switches at the end of the current frame;
//   LoadSceneAsync  "in the background": switches at the end of the next frame at the earliest, and not
//                   before the operation's allowSceneActivation is true.
// The new scene's objects are built by its function, then awoken together; they start in the next frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;

struct AsyncOperation {
    bool isDone = false;
    float progress = 0;  // 0.9 while held by allowSceneActivation, 1 when done
    bool allowSceneActivation = true;
};

class SceneManager {
public:
    using BuildFunction = std::function<void(Scene&)>;

    // Returns the build index. Registering a known name again replaces its build function.
    static int Register(std::string name, BuildFunction build);
    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static Scene& GetActiveScene();
    static int sceneCountInBuildSettings();
    // The name registered at this build index; "" when there is none.
    static std::string GetSceneNameByBuildIndex(int buildIndex);
    static bool isLoading();
};

}  // namespace engine
