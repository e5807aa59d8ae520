// Removed once the layer has sources of its own.
namespace orvisk_platform_placeholder { int unused; }
