#include "account/vip/request_vip.h"

namespace account {

void RequestVip::init() {
    api_ = make<AuthAPITirrasol>(AuthAPITirrasol::Report{this, &RequestVip::onComplete},
                                 AuthAPITirrasol::Report{this, &RequestVip::onError});
}

void RequestVip::getData() {
    api_->requestService(Value::record({{"service", "vip"}}));
}

void RequestVip::dispose() {
    api_->destroy();
    callback_ = nullptr;
}

void RequestVip::onComplete(const QString& text) {
    callback_({.error = false, .result = text});
}

void RequestVip::onError(const QString& description) {
    callback_({.error = true, .result = description});
}

}  // namespace account
