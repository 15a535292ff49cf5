// Placeholder until the search logic exists.
namespace search { int searchCorePlaceholder() { return 0; } }
