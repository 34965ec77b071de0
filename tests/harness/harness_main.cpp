// Anchors the test harness library; the fixtures live beside this file.
namespace vrx::test {
int harness_anchor = 0;
}
