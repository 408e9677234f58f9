// One-line arithmetic for layouts, and the placement of nodes by another node.
#pragma once

#include "platform/base/value.h"
#include "ui/base/half.h"
#include "ui/utils/node_list.h"

namespace ui {

class V {
public:
    V() = delete;

    template <class Pointer>
    static bool isOExist(const Pointer& obj) {
        return obj != nullptr;
    }
    static bool isOExist(const Value& obj) { return obj.isPresent(); }

    static double delta(double num1, double num2) { return num2 - num1; }
    static double delta3(int offset, double numMinus, double numFrom) {
        return numFrom - (offset + numMinus);
    }
    /// The offset that centres a length `to` over a length `from`.
    static double deltaMiddle(double to, double from) { return half(from - to); }
    static double deltaMiddleOffset(int offset, double numMinus, double numFrom) {
        return offset + deltaMiddle(numMinus, numFrom);
    }
    static double numFromSumm(double sumVal1, double sumVal2, double numVal) {
        return sumVal1 + sumVal2 - numVal;
    }
    static double sumFromNum(double sumVal1, double sumVal2, double numVal) {
        return numVal - (sumVal1 + sumVal2);
    }
    static double summ(double num1, double num2) { return num1 + num2; }
    static double summ3(double num1, double num2, double num3) { return num1 + num2 + num3; }
    template <class... Numbers>
    static double summMass(Numbers... numbers) {
        return (0.0 + ... + static_cast<double>(numbers));
    }
    static double mult(double num1, double num2) { return num1 * num2; }
    /// Where a length `num` starts when its middle is to lie on the origin.
    static double centerPivot(double num, int infelicity = 0) {
        return -(static_cast<double>(half(num)) + infelicity);
    }

    static void setEqualX(const NodeList& arr, const Ptr<Node>& from, int offset = 0);
    /// Gives each node the left edge and the width of `from`.
    static void setEqualXH(const NodeList& arr, const Ptr<Node>& from, int offset = 0, int shrink = 0);
    static void setGroupEqualW(const NodeList& arr, const Ptr<Node>& from, int offset = 0, int shrink = 0);
    static void setGroupEqualWValue(const NodeList& arr, double value, int offset = 0, int shrink = 0);
    /// Puts `to` right of `from`, their tops level.
    static void hBindFrom(const Ptr<Node>& from, const Ptr<Node>& to, double offsetX = 0);
    /// Puts `to` below `from`, their left edges level.
    static void vBindFrom(const Ptr<Node>& from, const Ptr<Node>& to, double offsetY = 0);
};

}  // namespace ui
