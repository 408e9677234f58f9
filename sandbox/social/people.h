// The demo users of the social networks: the same few adults, each with an account on every network.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sandbox {

struct Person {
    std::string number;  ///< "1", "2", ...: how a consent page names the choice
    std::string firstName;
    std::string lastName;
    std::string screenName;
    bool woman = false;
    int bornYear = 0;
    int bornMonth = 0;
    int bornDay = 0;
    std::string email;
    /// As the networks number the city; 0 where the person has given none.
    int cityId = 0;
    std::string cityName;

    std::string fullName() const { return firstName + " " + lastName; }
    int age() const;
};

const std::vector<Person>& people();

/// The person whose `number` this is.
std::optional<Person> personNumbered(const std::string& number);

}  // namespace sandbox
