// Placeholder until the sample writers exist.
namespace sample { int placeholder() { return 0; } }
