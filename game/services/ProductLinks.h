#pragma once

#include <string>
#include <string_view>

// The addresses the game links to. The store, the developer-page id, the social page and the home page
// are settings of the build (CMake cache values); the app's own page carries the package id the
// platform reports at run time, so every build links to itself.
class ProductLinks {
public:
    // The app store's page of the given package: <store>/store/apps/details?id=<package>.
    static std::string AppPage(std::string_view packageId);
    // The app store's page of the running app.
    static std::string AppPage();
    // The maker's other apps: <store>/store/apps/dev?id=<developer id>.
    static std::string DeveloperPage();
    static std::string SocialPage();
    static std::string HomePage();

    // A query value with everything but letters, digits and "-._~" percent-encoded.
    static std::string QueryValue(std::string_view value);
};
