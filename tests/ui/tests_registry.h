#pragma once
// Each test class registers itself; main runs them all.
#include <QObject>
#include <functional>
#include <vector>

namespace velmora::test {
using TestFactory = std::function<QObject*()>;
inline std::vector<TestFactory>& registry() {
    static std::vector<TestFactory> r;
    return r;
}
struct Registrar {
    explicit Registrar(TestFactory f) { registry().push_back(std::move(f)); }
};
}  // namespace velmora::test

#define VELMORA_REGISTER_TEST(Class) \
    static ::velmora::test::Registrar registrar_##Class([]() -> QObject* { return new Class; });
