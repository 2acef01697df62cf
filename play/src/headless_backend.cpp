/*
 * Builds and tears down the headless host and its control, and passes container changes and
 * handlers to the host's container.
 */
#include "vektext/play/headless_backend.h"

namespace vektext::play {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
  control_.reset();  // the control detaches from widgets that still exist
  host_.reset();
}

void HeadlessBackend::create(headless::LineSink sink) {
  // The old control goes before the new host replaces the old one, so it never outlives the host
  // it was built on.
  control_.reset();
  host_ = std::make_unique<headless::HeadlessHost>(std::move(sink));
  control_ = std::make_unique<vekText>(*host_);
}

void HeadlessBackend::setSize(std::int32_t width, std::int32_t height) {
  host_->container().setSize(width, height);
  // The new size alone does not reach the control; Resize follows at once so the control sees it.
  control_->Resize();
}

void HeadlessBackend::setHandler(const std::string& event, const std::string& argument, double value) {
  host_->container().setHandler(event, argument, value);
}

void HeadlessBackend::clearHandler(const std::string& event) {
  host_->container().clearHandler(event);
}

std::array<WidgetPlacement, 3> HeadlessBackend::placements() {
  auto place = [](const headless::HeadlessWidget& w) {
    return WidgetPlacement{w.name(), w.left(), w.top(), w.width(), w.height(), w.visible()};
  };
  // The box, frame and button, in that order, as the three placements.
  return {place(host_->box()), place(host_->frame()), place(host_->button())};
}

}  // namespace vektext::play
