#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

// Root ignores permissions, so cases where they matter also run as an
// ordinary user: "nobody" when the tests run as root, else the user running them.
struct OrdinaryUser {
    uid_t uid;
    gid_t gid;
};
OrdinaryUser ordinaryUser();

// In a forked child: drops to the ordinary user (and root's groups) when root.
bool dropToOrdinaryUser();

// In a forked child that cannot go on: says on standard error what failed and
// why (errno's text), then ends with status 127.
[[noreturn]] void childFails(const char* what, const char* path = "");

// Runs body in a forked child, as that user when asOrdinaryUser (dropping
// root's groups too), and returns the text the body returned; "child failed"
// when the child did not finish.
std::string runInChild(bool asOrdinaryUser, const std::function<std::string()>& body);

// Gives path to the ordinary user (nothing to do when not root).
bool giveToOrdinaryUser(const std::string& path);
